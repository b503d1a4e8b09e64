/* short and unsigned short are 2 bytes like int. */
short s = -2000, t;
unsigned short us = 60000, ut;
int r;
int main(void)
{
  t = s * 20;
  ut = us + us;
  r = us > s;
  us -= 1;
  return 0;
}
/* expect: s=-2000 t=25536 us=59999 ut=54464 r=0 */
