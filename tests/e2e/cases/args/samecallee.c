/* A call among the arguments of a call of the same function: the inner
   call fills the parameter area the outer one is filling, so it runs
   first (bytes, words, a byte and a word, longs; in W and in memory; as a
   statement, a condition, an operand and a return value). */
unsigned char a = 3, b = 5, c = 7, r1, r2, r3, r4, r5, s;
unsigned int w1, w2, x = 100;
long l1, y = 100000;
unsigned char f(unsigned char p, unsigned char q) { return p + q + q; }
unsigned int g(unsigned int p, unsigned int q) { return p + q + q; }
unsigned int h(unsigned char p, unsigned int q) { return p + q + q; }
long k(long p, long q) { return p - q; }
void v(unsigned char p, unsigned char q) { s = s + p + q; }
unsigned char t(unsigned char p) { return f(p, f(p, a)); }
void main(void)
{
  r1 = f(a, f(b, c));
  r2 = f(f(a, b), c);
  w1 = h(a, h(b, x));
  w2 = g(g(x, 1), g(2, x));
  l1 = k(y, k(y, 5));
  v(a, f(b, c));
  r3 = t(1);
  r4 = f(a, f(b, c)) + 1;
  if (f(a, f(b, c)) == 41) r5 = 1;
}
/* EXPECT _r1:1 = 41 */
/* EXPECT _r2:1 = 27 */
/* EXPECT _w1:2 = 413 */
/* EXPECT _w2:2 = 506 */
/* EXPECT _l1:4 = 5 */
/* EXPECT _s:1 = 22 */
/* EXPECT _r3:1 = 15 */
/* EXPECT _r4:1 = 42 */
/* EXPECT _r5:1 = 1 */
