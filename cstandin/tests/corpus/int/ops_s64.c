/* Signed long long: division, remainder, shifts and masks. */
long long a = -5000000000LL, b = 7, q, r, sh, sl, an, cp, ng;
int cmp;
int main(void)
{
  q = a / b;
  r = a % b;
  sh = a >> 4;
  sl = b << 40;
  an = a & 0xFFFF;
  cp = ~b;
  ng = -a;
  cmp = a < b;
  return 0;
}
/* host */
/* expect: a=-5000000000 b=7 q=-714285714 r=-2 sh=-312500000 sl=7696581394432 an=3584 cp=-8 ng=5000000000 cmp=1 */
