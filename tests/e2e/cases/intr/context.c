/* Interrupts raised all through main's loop: main's compares of signed
   bytes use the compare scratch byte, its word sums a temporary of its
   frame, and the interrupt function uses both kinds as well.  The 75
   timer interrupts, 127 cycles apart, land at every point of the loop
   body in turn; every result of main is what the run without interrupts
   computes, and the interrupt function ran once per interrupt. */
/* OPTIONS qvfront: -QI_,0,interrupt */
volatile unsigned char INTCON @ 0x0B;
unsigned char ticks, ilt, lt, ge;
signed char a = -5, b = 7, ia = 3, ib = -4;
unsigned int p = 1000, q = 234, r = 11, s = 5, sum, isum, iw = 300;

void interrupt isr(void)
{
  INTCON = INTCON & 0xFB;
  ticks = ticks + 1;
  if (ib < ia)
    ilt = ilt + 1;
  isum = (iw + isum) + (iw + ticks);
}

void main(void)
{
  unsigned char i;
  INTCON = 0xA0;
  for (i = 0; i < 120; i++) {
    if (a < b)
      lt = lt + 1;
    if (b < a)
      ge = ge + 1;
    sum = (p + q) + (r + s) + sum;
  }
  INTCON = 0;
}
/* OPTIONS ksim: --irq-at 400 --irq-at 527 --irq-at 654 --irq-at 781 --irq-at 908 --irq-at 1035 --irq-at 1162 --irq-at 1289 --irq-at 1416 --irq-at 1543 --irq-at 1670 --irq-at 1797 --irq-at 1924 --irq-at 2051 --irq-at 2178 */
/* OPTIONS ksim: --irq-at 2305 --irq-at 2432 --irq-at 2559 --irq-at 2686 --irq-at 2813 --irq-at 2940 --irq-at 3067 --irq-at 3194 --irq-at 3321 --irq-at 3448 --irq-at 3575 --irq-at 3702 --irq-at 3829 --irq-at 3956 --irq-at 4083 */
/* OPTIONS ksim: --irq-at 4210 --irq-at 4337 --irq-at 4464 --irq-at 4591 --irq-at 4718 --irq-at 4845 --irq-at 4972 --irq-at 5099 --irq-at 5226 --irq-at 5353 --irq-at 5480 --irq-at 5607 --irq-at 5734 --irq-at 5861 --irq-at 5988 */
/* OPTIONS ksim: --irq-at 6115 --irq-at 6242 --irq-at 6369 --irq-at 6496 --irq-at 6623 --irq-at 6750 --irq-at 6877 --irq-at 7004 --irq-at 7131 --irq-at 7258 --irq-at 7385 --irq-at 7512 --irq-at 7639 --irq-at 7766 --irq-at 7893 */
/* OPTIONS ksim: --irq-at 8020 --irq-at 8147 --irq-at 8274 --irq-at 8401 --irq-at 8528 --irq-at 8655 --irq-at 8782 --irq-at 8909 --irq-at 9036 --irq-at 9163 --irq-at 9290 --irq-at 9417 --irq-at 9544 --irq-at 9671 --irq-at 9798 */
/* EXPECT _lt:1 = 120 */
/* EXPECT _ge:1 = 0 */
/* EXPECT _sum:2 = 18928 */
/* EXPECT _ticks:1 = 75 */
/* EXPECT _ilt:1 = 75 */
/* EXPECT _isum:2 = 47850 */
