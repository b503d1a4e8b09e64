/* Code coverage: each block sets its point's bit in RAM as it runs.  f
   has four points (entry, the two branches, the join) and the then-branch
   never runs; main has seven, and only the block of s = 7 never runs. */
unsigned char a = 3, r, s, n;
void f(unsigned char x) {
  if (x > 5)
    r = 1;
  else
    r = 2;
}
void main(void) {
  unsigned char i;
  f(a);
  for (i = 0; i < a; i++)
    n = n + 2;
  if (a == 4)
    s = 7;
}
/* EXPECT _r = 2 */
/* EXPECT _n = 6 */
/* EXPECT _s = 0 */
/* EXPECT cover:_f = 3/4 */
/* EXPECT cover:_main = 6/7 */
