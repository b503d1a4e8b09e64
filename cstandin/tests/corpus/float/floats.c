/* Floating types: constants, conversions both ways, arithmetic, calls. */
double d = 1.5;
float f;
int r1, r2;
long r3;
double half(double x) { return x / 2; }
int main(void)
{
  f = d * 3;
  r1 = (int)(f + 0.5);
  r2 = half(7) > 3.4;
  r3 = (long)(d * 1000);
  d = -d;
  return 0;
}
/* expect: d=-1.5 f=4.5 r1=5 r2=1 r3=1500 */
