/* A call whose second argument calls a function the callee also calls:
   the argument is computed before the parameter area is filled; inside a
   conditional it is computed only on its own branch. */
unsigned char r, s, n, t, a = 3, z;
unsigned char h(unsigned char x)
{
  n = n + 1;
  return x + 1;
}
unsigned char f(unsigned char p, unsigned char q)
{
  unsigned char t;
  t = h(q);
  return t - p;
}
void main(void)
{
  r = f(a, h(a));
  s = f(r, h(r));
  t = z ? f(a, h(a)) : 5;
}
/* EXPECT _r:1 = 2 */
/* EXPECT _s:1 = 2 */
/* EXPECT _t:1 = 5 */
/* EXPECT _n:1 = 4 */
