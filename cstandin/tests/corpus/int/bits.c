/* Bitwise operators on long and unsigned long long; shifts by a variable. */
unsigned long ul = 0xF0F0F0F0UL, rot;
unsigned long long q = 0x0123456789ABCDEFULL, qs;
long sl = -256L;
unsigned char k = 4;
int main(void)
{
  rot = (ul << k) | (ul >> (32 - k));
  qs = (q >> k) ^ (q << 60);
  sl = ~sl & 0x7FFL;
  ul = ul & ~0xFFUL;
  return 0;
}
/* expect: ul=4042321920 rot=252645135 q=81985529216486895 qs=17298946664678735070 sl=255 k=4 */
