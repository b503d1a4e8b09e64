/* Calls through function pointers at interrupt level: the interrupt
   function and main both call through pointers read from a constant
   table, and main also through a pointer of its own, while interrupts
   land.  The interrupt level gets its own function-pointer table
   (i1fptable) holding the level copies of the functions, in the main
   table's order; every result is exact. */
/* OPTIONS qvfront: -QI_,0,interrupt */
/* OPTIONS ksim: --irq-at 400 --irq-at 1400 --irq-at 2400 */
volatile unsigned char INTCON @ 0x0B;
unsigned char ticks, iacc, macc, k;
unsigned char twice(unsigned char v)
{
  return v + v;
}
unsigned char plus3(unsigned char v)
{
  return v + 3;
}
unsigned char (*const ops[2])(unsigned char) = {twice, plus3};
unsigned char (*mop)(unsigned char);
unsigned char mop_acc;
void interrupt isr(void)
{
  unsigned char (*f)(unsigned char);
  INTCON = INTCON & 0xFB;
  f = ops[ticks & 1];
  ticks = ticks + 1;
  iacc = iacc + f(ticks);
}
void main(void)
{
  unsigned char (*g)(unsigned char);
  INTCON = 0xA0;
  mop = plus3;
  for (k = 0; k < 60; k++) {
    g = ops[k & 1];
    macc = g(macc);
    mop_acc = mop(mop_acc);
  }
  INTCON = 0;
}
/* EXPECT _ticks:1 = 3 */
/* EXPECT _iacc:1 = 13 */
/* EXPECT _macc:1 = 253 */
/* EXPECT _mop_acc:1 = 180 */
