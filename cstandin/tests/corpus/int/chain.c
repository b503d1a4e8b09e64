/* Chained and nested assignments; compound assignments as values. */
int a, b, c, d;
unsigned char e;
int main(void)
{
  a = b = c = 7;
  d = (a += 3) * 2;
  e = b = 300;
  c = (a = 1, b + a);
  return 0;
}
/* host */
/* expect: a=1 b=300 c=301 d=20 e=44 */
