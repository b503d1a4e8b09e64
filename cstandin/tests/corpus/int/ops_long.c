/* long is 32 bits, unsigned long wraps at 2^32. */
long a = 100000L, b = -3L, m, q, r, sh;
unsigned long u = 4000000000UL, v, w;
int main(void)
{
  m = a * 30000;
  q = a / b;
  r = a % b;
  sh = b << 20;
  v = u + u;
  w = u >> 8;
  return 0;
}
/* expect: a=100000 b=-3 m=-1294967296 q=-33333 r=1 sh=-3145728 u=4000000000 v=3705032704 w=15625000 */
