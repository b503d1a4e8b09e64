/* Old-style definitions and calls without a prototype. */
int r1, r2;
int scale();
int scale(x, k)
int x;
char k;
{
  return x * k;
}
long widen(v) int v;
{
  return v * 1000L;
}
int main()
{
  r1 = scale(7, 3);
  r2 = (int)(widen(40) / 7);
  return 0;
}
/* expect: r1=21 r2=5714 */
