/* Widening: sign extension from signed, zero extension from unsigned. */
signed char m = -5; unsigned char n = 251; int ri; unsigned ru; long rl;
unsigned long rul; long long rll;
int main(void)
{
  ri = m + n;
  ru = m;
  rl = n;
  rl += m;
  rul = m;
  rll = ru;
  return 0;
}
/* expect: m=-5 n=251 ri=246 ru=65531 rl=246 rul=4294967291 rll=65531 */
