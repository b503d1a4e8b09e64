/* A call in the argument that travels in W, of a function that calls the
   outer callee again: g(f(k), m) where f calls g.  The argument in memory
   (m) is stored before W is loaded, so f's own call of g would overwrite
   it: f(k) is computed first, into a temporary. */
unsigned char k = 5, m = 9, r;
unsigned char g(unsigned char a, unsigned char b) { return a + b; }
unsigned char f(unsigned char p) { return g(p, 1) + 1; }
void main(void) { r = g(f(k), m); }
/* EXPECT _r:1 = 16 */
