/* Constant objects in program memory read by name in every first-stage
   family: compound assignments, arithmetic, call arguments, a switch
   selector, compares of bytes and words (signed and unsigned, one with a
   word converted to the signed type), logic, a widening. */
const volatile unsigned char k = 200;
const volatile signed char ks = -100;
const volatile unsigned int kw = 40000;
const volatile int kws = -20000;
unsigned char a = 7, r1, r2, r3, r4, r5, r6, r7, r8;
unsigned int w = 1000, q1, q2, q3, q4;
int s1;
unsigned char f(unsigned char x, unsigned char y) { return x - y; }
unsigned int g(unsigned int x) { return x + 1; }
void main(void) {
  a += k;
  r1 = k - a;
  r2 = f(k, 3);
  switch (k) { case 200: r3 = 1; break; default: r3 = 2; }
  if (kw > w) r4 = 1;
  if (kws < s1) r5 = 1;
  if (kws < (int)w) r8 = 1;
  if (ks < 0) r6 = 1;
  if (k >= a) r7 = 1;
  q1 = g(kw);
  w += kw;
  q2 = kw - w;
  q3 = kw & 0xFF0F;
  q4 = ~kw;
  s1 = -kws;
  w = k;
}
/* EXPECT _a:1 = 207 */
/* EXPECT _r1:1 = 249 */
/* EXPECT _r2:1 = 197 */
/* EXPECT _r3:1 = 1 */
/* EXPECT _r4:1 = 1 */
/* EXPECT _r5:1 = 1 */
/* EXPECT _r6:1 = 1 */
/* EXPECT _r7:1 = 0 */
/* EXPECT _r8:1 = 1 */
/* EXPECT _q1:2 = 40001 */
/* EXPECT _q2:2 = 64536 */
/* EXPECT _q3:2 = 39936 */
/* EXPECT _q4:2 = 25535 */
/* EXPECT _s1:2 = 20000 */
/* EXPECT _w:2 = 200 */
