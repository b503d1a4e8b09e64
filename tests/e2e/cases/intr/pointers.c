/* Interrupts raised while main walks a RAM array and a constant string
   through pointers: the interrupt function walks both too, so it loads
   the pointer register and must save and restore it. main's sums and
   lengths are those of the run without interrupts, and the interrupt
   function ran once per interrupt. */
/* OPTIONS qvfront: -QI_,0,interrupt */
/* OPTIONS ksim: --irq-at 500 --irq-at 1617 --irq-at 2734 --irq-at 3851 --irq-at 4968 --irq-at 6085 --irq-at 7202 --irq-at 8319 --irq-at 9436 --irq-at 10553 --irq-at 11670 --irq-at 12787 --irq-at 13904 --irq-at 15021 --irq-at 16138 */
volatile unsigned char INTCON @ 0x0B;
const char msg[] = "interrupt";
unsigned char ram[8] = {1, 2, 3, 4, 5, 6, 7, 8};
unsigned char ticks, ilen, isum, mlen, msum, j;

void interrupt isr(void)
{
  const char *p;
  unsigned char *q;
  INTCON = INTCON & 0xFB;
  ticks = ticks + 1;
  ilen = 0;
  for (p = msg; *p; p++)
    ilen = ilen + 1;
  isum = 0;
  for (q = ram; q != ram + 8; q++)
    isum = isum + *q;
}

void main(void)
{
  unsigned char *q;
  const char *p;
  INTCON = 0xA0;
  for (j = 0; j < 30; j++) {
    msum = 0;
    for (q = ram; q != ram + 8; q++)
      msum = msum + *q;
    mlen = 0;
    for (p = msg; *p; p++)
      mlen = mlen + 1;
  }
  INTCON = 0;
}
/* EXPECT _msum:1 = 36 */
/* EXPECT _mlen:1 = 9 */
/* EXPECT _ilen:1 = 9 */
/* EXPECT _ticks:1 = 15 */
/* EXPECT _isum:1 = 36 */
