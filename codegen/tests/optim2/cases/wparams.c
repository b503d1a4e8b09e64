/* Parameters that arrive in W through the constant-replacement passes:
   read at the function's start, only after a loop at the start, only in a
   later block, after branches that known constants fold away, passed on
   in W, overwritten before any read, and in functions called several
   times with different values. */
unsigned char k = 4, n, r1, r2, r3, r4, r5, r6, r7, r8, c;
unsigned char inc(unsigned char x) { return x + 1; }
unsigned char loop_first(unsigned char x) {
  unsigned char i = 0, s = 0;
  do {
    s = s + 2;
    i = i + 1;
  } while (i < 3);
  return s + x;
}
unsigned char folded(unsigned char x) {
  unsigned char m = 3;
  if (m == 3)
    m = 5;
  else
    x = 0;
  if (m != 5) return 0;
  return x + m;
}
unsigned char relay(unsigned char x) {
  unsigned char t = inc(x);
  return inc(t) + x;
}
unsigned char late(unsigned char x) {
  unsigned char t = 7;
  while (t != 0) {
    t = t - 1;
    n = n + 1;
  }
  return x;
}
unsigned char dead(unsigned char x) {
  x = 9;
  if (x == 9) return x + 1;
  return 0;
}
unsigned char twice(unsigned char x, unsigned char y) {
  unsigned char z = x;
  if (y == 1) z = z + x;
  return z + y;
}
void main(void) {
  r1 = inc(k);
  r2 = loop_first(k);
  r3 = folded(k);
  r4 = relay(k);
  r5 = late(k);
  r6 = dead(k);
  r7 = twice(k, 1);
  r8 = twice(3, 2);
  if (inc(200) == 201) c = 1;
}
/* EXPECT _r1:1 = 5 */
/* EXPECT _r2:1 = 10 */
/* EXPECT _r3:1 = 9 */
/* EXPECT _r4:1 = 10 */
/* EXPECT _r5:1 = 4 */
/* EXPECT _n:1 = 7 */
/* EXPECT _r6:1 = 10 */
/* EXPECT _r7:1 = 9 */
/* EXPECT _r8:1 = 5 */
/* EXPECT _c:1 = 1 */
