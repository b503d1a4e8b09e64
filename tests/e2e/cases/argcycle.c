/* A call among another call's arguments whose callee calls the outer
   function again: g(k, f(k)) where f calls g.  Neither frame can lie below
   the other for both reasons; the frames still follow the calls, so main's
   auto m, kept across the call of f, is not the memory of h, which f
   calls. */
unsigned int k = 5, r;
unsigned int g(unsigned int a, unsigned int b) { return a + b; }
unsigned int h(unsigned int a, unsigned int b) { return a ^ b; }
unsigned int f(unsigned int p) {
  unsigned int t;
  t = h(k, 3);
  t = t + h(k, g(p, p));
  return t + p;
}
void main(void) {
  unsigned int m;
  m = k + 100;
  r = g(k, f(k));
  r = r + m;
}
/* EXPECT _r:2 = 136 */
