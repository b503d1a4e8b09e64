/* Calls through function pointers whose arguments are computed values,
   assignments and calls: each argument is placed in the parameters of the
   pointer's targets (which share one parameter area) before the call
   enters the function-pointer table; the pointers have one target or
   two, chosen at run time. */
unsigned char a = 5, b = 9, sel = 1, r1, r2, r3, r4, r5;
unsigned int w = 1000, q1, q2, q3;
long l1, l2;
unsigned char add1(unsigned char x) { return x + 1; }
unsigned char sub2(unsigned char x, unsigned char y) { return x - y; }
unsigned char rsub2(unsigned char x, unsigned char y) { return y - x; }
unsigned int mix(unsigned char x, unsigned int y) { return y - x; }
unsigned int mix2(unsigned char x, unsigned int y) { return y + x; }
long f3(int n, long x) { return x + n; }
unsigned char (*p1)(unsigned char) = add1;
unsigned char (*p2)(unsigned char, unsigned char) = sub2;
unsigned int (*pm)(unsigned char, unsigned int);
long (*pl)(int, long) = f3;
void main(void)
{
  pm = sel ? mix2 : mix;
  r1 = p1(a = 3);
  r2 = p1(a + 1);
  r3 = p2(b - 1, a + b);
  r4 = p2(p1(b), a);
  q1 = pm(a + 2, w + 7);
  q2 = pm(b, w);
  l1 = pl(a + 1, 70000L);
  p2 = sel ? rsub2 : sub2;
  r5 = p2(p1(a), b + 1);
  pm = mix;
  q3 = pm(p2(1, 3), w - 1);
  l2 = pl(pm(a, 300), -5L) + 1;
}
/* EXPECT _r1:1 = 4 */
/* EXPECT _r2:1 = 5 */
/* EXPECT _r3:1 = 252 */
/* EXPECT _a:1 = 3 */
/* EXPECT _r4:1 = 7 */
/* EXPECT _q1:2 = 1012 */
/* EXPECT _q2:2 = 1009 */
/* EXPECT _l1:4 = 70004 */
/* EXPECT _r5:1 = 6 */
/* EXPECT _q3:2 = 997 */
/* EXPECT _l2:4 = 293 */
