/* switch: cases, default, falling through, a switch without cases. */
int r1, r2, r3, r4;
int pick(int v)
{
  int r = 0;
  switch (v) {
  case 1:
    r = 10;
    break;
  case -2:
    r = 20;
  case 3:
    r += 1;
    break;
  default:
    r = 99;
  }
  switch (v) {
  }
  return r;
}
int main(void)
{
  r1 = pick(1);
  r2 = pick(-2);
  r3 = pick(3);
  r4 = pick(7);
  return 0;
}
/* expect: r1=10 r2=21 r3=1 r4=99 */
