/* Every operator on unsigned int (16 bits, wrapping). */
unsigned x = 50000, y = 300;
unsigned add, sub, mul, quo, rem, band, bor, bxor, shl, shr, neg, cpl;
int lt, ge, ne;
int main(void)
{
  add = x + y;
  sub = y - x;
  mul = x * y;
  quo = x / y;
  rem = x % y;
  band = x & y;
  bor = x | y;
  bxor = x ^ y;
  shl = x << 2;
  shr = x >> 3;
  neg = -x;
  cpl = ~y;
  lt = y < x;
  ge = x >= 50001;
  ne = x != y;
  return 0;
}
/* expect: x=50000 y=300 add=50300 sub=15836 mul=57792 quo=166 rem=200 band=256 bor=50044 bxor=49788 shl=3392 shr=6250 neg=15536 cpl=65235 lt=1 ge=0 ne=1 */
