/* The conditional and comma operators. */
int x = 9, y, z, m;
unsigned char small;
int main(void)
{
  y = x > 5 ? x * 2 : x - 1;
  z = (x++, x + 1);
  m = x < 0 ? -1 : x == 10 ? 100 : 0;
  small = x ? 300 : 1;
  return 0;
}
/* host */
/* expect: x=10 y=18 z=11 m=100 small=44 */
