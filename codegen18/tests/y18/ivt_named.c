/* The vector-table run written in C: each interrupt function names its */
/* request with __interrupt(irq(...)), which the front end writes token */
/* by token for the code generator.  K18V as written; the build makes a */
/* K18XV copy with that chip's register addresses.  Main raises timer 0's */
/* request (low priority); the low-priority function raises the software */
/* interrupt (high priority), which runs inside it. */
/* OPTIONS qvfront: -QL_,0,low_priority */
/* OPTIONS qvbind: -Pivt0x8=08h */
/* OPTIONS qvgen: --cfgdata=@Y18_DIR@/k18v_ivton.cfgdata */
/* OPTIONS ksim: --irq-at 90000000:int0 --irq-at 90000000:tmr0 */
/* EXPECT _hits:1 = 1 */
/* EXPECT _lhits:1 = 1 */
/* EXPECT _lres:1 = 1 */
/* EXPECT _hres:1 = 1 */
volatile unsigned char INTCON __at(4082);
volatile unsigned char INTCON2 __at(4081);
volatile unsigned char RCON __at(4048);
unsigned char hres, lres, hits, lhits;

void __interrupt(irq(SWINT)) hi(void) {
  INTCON &= 253;
  hits++;
}

void low_priority __interrupt(irq(TMR0)) lo(void) {
  INTCON &= 251;
  lhits++;
  INTCON |= 2;
  lres = hits;
}

void main(void) {
  RCON = 128;
  INTCON2 = 0;
  INTCON = 240;
  INTCON |= 4;
  hres = hits;
  INTCON = 0;
}
