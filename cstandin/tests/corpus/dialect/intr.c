/* An interrupt function (the driver's interrupt row) beside main: no
   interrupt is raised, so the values are main's. */
unsigned char ticks, r1, r2;
unsigned int w = 40, r3;
void interrupt isr(void) { ticks = ticks + 1; }
unsigned char twice(unsigned char x) { return x + x; }
void main(void)
{
  r1 = twice(3);
  r2 = ticks;
  r3 = w + 2;
}
/* OPTIONS qvfront: -QI_,0,interrupt */
/* expect: ticks=0 r1=6 r2=0 w=40 r3=42 */
