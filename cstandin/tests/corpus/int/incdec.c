/* Pre and post increments and decrements as values and statements. */
int a = 5, b, c, d, e;
unsigned char w = 255;
int main(void)
{
  b = a++;
  c = ++a;
  d = a--;
  e = --a + b;
  w++;
  ++w;
  return 0;
}
/* host */
/* expect: a=5 b=5 c=7 d=7 e=10 w=1 */
