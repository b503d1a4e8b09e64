/* A call whose second argument calls a function the callee also calls:
   the argument is computed before the parameter area is filled. */
unsigned char r, s, a = 3;
unsigned char h(unsigned char x) { return x + 1; }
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
}
/* EXPECT _r:1 = 2 */
/* EXPECT _s:1 = 2 */
