/* Calls through pointers with word arguments and wide results at both
   levels: main and the interrupt function call the same functions through
   a constant table (a word argument, a long result) while interrupts
   land; each level's results are exact. */
/* OPTIONS qvfront: -QI_,0,interrupt */
/* OPTIONS ksim: --irq-at 500 --irq-at 1500 --irq-at 2500 --irq-at 3500 */
volatile unsigned char INTCON @ 0x0B;
unsigned char ticks, k;
unsigned int iw;
unsigned long isum, msum;
unsigned long wide(unsigned int v) { return (unsigned long)v * 3 + 0x10000ul; }
unsigned long neg(unsigned int v) { return 0xFFFF0000ul | (unsigned int)~v; }
unsigned long (*const wops[2])(unsigned int) = {wide, neg};

void interrupt isr(void)
{
  unsigned long (*f)(unsigned int);
  INTCON = INTCON & 0xFB;
  f = wops[ticks & 1];
  ticks = ticks + 1;
  iw = iw + 0x1111;
  isum = isum + f(iw);
}

void main(void)
{
  unsigned long (*g)(unsigned int);
  INTCON = 0xA0;
  while (ticks < 4) {
    msum = 0;
    for (k = 0; k < 20; k++) {
      g = wops[k & 1];
      msum = msum + g(k * 0x0101);
    }
  }
  INTCON = 0;
}
/* EXPECT _msum:4 = 0x000AAAA0 */
/* EXPECT _isum:4 = 0x00026664 */
/* EXPECT _ticks:1 = 4 */
