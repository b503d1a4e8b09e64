/* A function and a run-time helper used by main and by the interrupt
   function: each gets an interrupt-level copy (i1_sel, i1___lmul), and the
   switch of the copy jumps to the copy's own case and default labels.
   Interrupts land while main multiplies; its results and the interrupt
   function's are exact. */
/* OPTIONS qvfront: -QI_,0,interrupt */
/* OPTIONS ksim: --irq-at 500 --irq-at 3000 */
volatile unsigned char INTCON @ 0x0B;
unsigned long il = 1234567, ip, ml = 7654321, mp;
unsigned char ticks, isw, k;
unsigned char sel(unsigned char v)
{
  switch (v) {
  case 0: return 11;
  case 1: return 22;
  case 2: return 33;
  case 5: return 55;
  default: return 99;
  }
}
void interrupt isr(void)
{
  INTCON = INTCON & 0xFB;
  ticks = ticks + 1;
  ip = il * 3;
  isw = sel(ticks);
}
void main(void)
{
  INTCON = 0xA0;
  for (k = 0; k < 20; k++) {
    mp = ml * 5;
  }
  k = sel(5);
  INTCON = 0;
}
/* EXPECT _mp:4 = 38271605 */
/* EXPECT _ip:4 = 3703701 */
/* EXPECT _k:1 = 55 */
/* EXPECT _ticks:1 = 2 */
/* EXPECT label:i1_sel */
/* EXPECT label:i1___lmul */
