/* Every operator on unsigned char operands (promoted to int). */
unsigned char x = 200, y = 7;
int add, sub, mul, quo, rem, band, bor, bxor, shl, shr, neg, cpl, lt, eq, lnot;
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
  shl = x << 3;
  shr = x >> 2;
  neg = -x;
  cpl = ~y;
  lt = y < x;
  eq = x == 200;
  lnot = !y;
  return 0;
}
/* host */
/* expect: x=200 y=7 add=207 sub=-193 mul=1400 quo=28 rem=4 band=0 bor=207 bxor=207 shl=1600 shr=50 neg=-200 cpl=-8 lt=1 eq=1 lnot=0 */
