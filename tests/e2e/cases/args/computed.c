/* Arguments that are computed values, assignments and word values, and a
   byte argument with a word result: each argument is placed in the
   callee's parameter (the first byte one in W) before the call; an
   argument calling a function the callee calls is computed first. */
unsigned char a = 5, b = 9, r1, r2, r3, r4, r5, r6;
unsigned int w = 1000, q1, q2, q3, q4;
long wl = 70000, l1;
unsigned char add1(unsigned char x) { return x + 1; }
unsigned char sub2(unsigned char x, unsigned char y) { return x - y; }
unsigned int twice(unsigned int x) { return x + x; }
unsigned int widen(unsigned char x) { return (unsigned int)x * 100u; }
unsigned int mix(unsigned char x, unsigned int y) { return y - x; }
long f3(int n, long x, long y) { return x - y + n; }
unsigned char hh(unsigned char x) { return x + 2; }
unsigned char fh(unsigned char p, unsigned char q) { return hh(q) - p; }
void main(void)
{
  r1 = add1(a = 3);
  r2 = add1(a + 1);
  r3 = sub2(b - 1, a + b);
  r4 = sub2(add1(b), a);
  q1 = twice(w);
  q2 = widen(b);
  q3 = mix(a + 2, w + 7);
  r5 = a;
  r6 = fh(a + 1, hh(a));
  q4 = twice(w + widen(b));
  l1 = f3(a + 1, wl + 5, wl - 100000);
}
/* EXPECT _r1:1 = 4 */
/* EXPECT _r2:1 = 5 */
/* EXPECT _r3:1 = 252 */
/* EXPECT _r4:1 = 7 */
/* EXPECT _q1:2 = 2000 */
/* EXPECT _q2:2 = 900 */
/* EXPECT _q3:2 = 1002 */
/* EXPECT _r5:1 = 3 */
/* EXPECT _r6:1 = 3 */
/* EXPECT _q4:2 = 3800 */
/* EXPECT _l1:4 = 100009 */
