/* Division and remainder truncate towards zero at every width. */
int q1, r1, q2, r2;
long q3, r3;
unsigned q4;
int main(void)
{
  q1 = -17 / 5 + 0 * q1;
  r1 = -17 % 5;
  q2 = q1 * 0 + 17;
  q2 /= -5;
  r2 = 17;
  r2 %= -5;
  q3 = -100000L;
  r3 = q3 % 7;
  q3 /= 7;
  q4 = 60000u;
  q4 /= 7;
  return 0;
}
/* host */
/* expect: q1=-3 r1=-2 q2=-3 r2=2 q3=-14285 r3=-5 q4=8571 */
