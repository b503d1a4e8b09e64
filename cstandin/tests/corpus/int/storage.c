/* Every storage class: extern, static at file and function level,
   auto, register, parameters. */
extern int shared;
static int hidden = 4;
int shared = 10;
int out1, out2;
static int bump(register int by)
{
  static int total;
  auto int tmp = by * 2;
  total += tmp;
  return total;
}
int main(void)
{
  register int k;
  for (k = 0; k < 3; k++) out1 = bump(k + hidden);
  out2 = shared + hidden;
  return 0;
}
/* host */
/* expect: hidden=4 shared=10 out1=30 out2=14 */
