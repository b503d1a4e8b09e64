/* int is 16 bits: products and sums wrap. */
int a = 300, b = -7, sum, prod, quo, rem, shl, shr, cpl, big;
unsigned int u = 65000, v, uq, ushr;
int main(void)
{
  sum = a + 32700;
  prod = a * a;
  quo = a / b;
  rem = a % b;
  shl = b << 4;
  shr = b >> 1;
  cpl = ~a;
  v = u + 1000;
  uq = u / 3;
  ushr = u >> 4;
  big = 32767;
  big++;
  return 0;
}
/* expect: a=300 b=-7 sum=-32536 prod=24464 quo=-42 rem=6 shl=-112 shr=-4 cpl=-301 big=-32768 u=65000 v=464 uq=21666 ushr=4062 */
