/* One function called from main and from the interrupt functions of both
   priorities on K18BIG: each priority runs its own copy, with its own
   parameter and autos.  Main raises the low-priority interrupt (timer 0's
   flag); the low-priority function is inside work(5) when work raises the
   high-priority one (INT0's flag), whose work(7) would overwrite the
   frame of work(5) if the two priorities shared one copy. */
/* OPTIONS qvfront: -QI_,0,interrupt -QL_,0,low_priority */
/* OPTIONS qvbind: -Pintcode=08h -Pintcodelo=018h */
/* The program raises both interrupts itself; the two sources are named
   at a cycle the run never reaches. */
/* OPTIONS ksim: --irq-at 90000000:int0 --irq-at 90000000:tmr0 */
volatile unsigned char INTCON @ 0xFF2;
volatile unsigned char INTCON2 @ 0xFF1;
volatile unsigned char RCON @ 0xFD0;
unsigned char hres, lres, mres, mres2, hits, lhits;

unsigned char work(unsigned char k)
{
  unsigned char t = k + k;
  if (k == 5)
    INTCON = INTCON | 0x02;
  t = t + k;
  return t;
}

void interrupt hi(void)
{
  INTCON = INTCON & 0xFD;
  hres = work(7);
  hits = hits + 1;
}

void interrupt low_priority lo(void)
{
  INTCON = INTCON & 0xFB;
  lres = work(5);
  lhits = lhits + 1;
}

void main(void)
{
  mres = work(1);
  RCON = 0x80;
  INTCON2 = 0;
  INTCON = 0xF0;
  INTCON = INTCON | 0x04;
  mres2 = work(2);
  INTCON = 0;
}
/* EXPECT _hres:1 = 21 */
/* EXPECT _lres:1 = 15 */
/* EXPECT _mres:1 = 3 */
/* EXPECT _mres2:1 = 6 */
/* EXPECT _hits:1 = 1 */
/* EXPECT _lhits:1 = 1 */
