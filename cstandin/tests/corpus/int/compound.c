/* Compound assignments, also where the arithmetic type is wider. */
unsigned char c = 200;
signed char sc = -7;
int i = 1000;
unsigned u = 3;
long l = 100000L;
int main(void)
{
  c += 100;
  c *= 3;
  sc /= 2u;
  i -= 3000;
  i <<= 2;
  i >>= 1;
  i |= 1;
  i &= 0x7ff5;
  i ^= 0x100;
  u %= 2;
  l /= u + 1;
  return 0;
}
/* expect: c=132 sc=-4 i=29025 u=1 l=50000 */
