/* _Bool: conversions give 0 or 1. */
_Bool b1, b2, b3;
int n;
int main(void)
{
  b1 = 256;
  b2 = n;
  b3 = 5;
  b3 += 1;
  n = b1 + b3 + (b2 == 0);
  return 0;
}
/* host */
/* expect: b1=1 b2=0 b3=1 n=3 */
