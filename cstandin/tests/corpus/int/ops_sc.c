/* Signed char arithmetic, stored back into signed char (wrapping). */
signed char a = -100, b = 60, s, d, m, q, r, sh;
int w;
int main(void)
{
  s = a - b;
  d = a + a;
  m = b * 3;
  q = a / 7;
  r = a % 7;
  sh = a >> 2;
  w = a * b;
  return 0;
}
/* host */
/* expect: a=-100 b=60 s=96 d=56 m=-76 q=-14 r=-2 sh=-25 w=-6000 */
