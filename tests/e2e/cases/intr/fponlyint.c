/* Functions called through pointers only at interrupt level: main line
   never calls through a pointer, so its table has no entries of its own,
   yet a pointer's value is still its entry's offset from the main-line
   table's base.  The main-line table keeps the slots (and their labels)
   so the interrupt level's table, laid out alike, jumps to the right
   function. */
/* OPTIONS qvfront: -QI_,0,interrupt */
/* OPTIONS ksim: --irq-at 400 --irq-at 1400 */
volatile unsigned char INTCON @ 0x0B;
unsigned char ticks, iacc, k, macc;
unsigned char twice(unsigned char v)
{
  return v + v;
}
unsigned char plus3(unsigned char v)
{
  return v + 3;
}
unsigned char (*const iops[2])(unsigned char) = {twice, plus3};
void interrupt isr(void)
{
  unsigned char (*f)(unsigned char);
  INTCON = INTCON & 0xFB;
  f = iops[ticks & 1];
  ticks = ticks + 1;
  iacc = iacc + f(ticks);
}
void main(void)
{
  INTCON = 0xA0;
  for (k = 0; k < 200; k++)
    macc = macc + 1;
  INTCON = 0;
}
/* twice(1) + plus3(2) */
/* EXPECT _ticks:1 = 2 */
/* EXPECT _iacc:1 = 7 */
