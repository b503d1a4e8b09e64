/* long long is 64 bits. */
long long a = 3000000000LL, p, n;
unsigned long long u, d;
int main(void)
{
  p = a * a;
  n = -a >> 3;
  u = 0xFFFFFFFFFFFFFFFFULL;
  u = u + 2;
  d = (unsigned long long)a * 7 / 5;
  return 0;
}
/* host */
/* expect: a=3000000000 p=9000000000000000000 n=-375000000 u=1 d=4200000000 */
