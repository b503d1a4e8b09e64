/* The sum of two calls of one function: the first call's result is kept
   while the second call runs, so it must live where the callee does not
   write. */
unsigned char pick;
static unsigned char choose(unsigned char k) { return k * 10; }
void main(void) { pick = choose(2) + choose(7); }
/* EXPECT _pick:1 = 90 */
