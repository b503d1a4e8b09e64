/* Code coverage (--codecov=ram, the coverage tool's stand-in giving a
   point per block) on the 18-series: each block sets its bit with a bsf
   in the bit's bank as it runs, in main, in an ordinary function and in
   a high-priority interrupt function, which therefore saves and restores
   BSR.  Blocks that never run keep their bits clear: the then-branches
   of f and of hi, and the block of s = 7. */
/* OPTIONS qvfront: -QI_,0,interrupt -QL_,0,low_priority */
/* OPTIONS qvbind: -Pintcode=08h */
/* OPTIONS ksim: --irq-at 400:int0 --irq-at 900:int0 */
volatile unsigned char INTCON @ 0xFF2;
volatile unsigned char RCON @ 0xFD0;
unsigned char h @ 0x250;
unsigned char a = 3, r, s, n, keep;
void interrupt hi(void) {
  INTCON = INTCON & 0xFD;
  h = h + 1;
  if (h > 5)
    h = 0;
}
void f(unsigned char x) {
  if (x > 5)
    r = 1;
  else
    r = 2;
}
void main(void) {
  unsigned char i;
  h = 0;
  RCON = 0;
  f(a);
  for (i = 0; i < a; i++)
    n = n + 2;
  INTCON = 0x90;
  while (h < 2)
    keep = keep + 1;
  INTCON = 0;
  if (a == 4)
    s = 7;
}
/* EXPECT _r = 2 */
/* EXPECT _n = 6 */
/* EXPECT _s = 0 */
/* EXPECT _h = 2 */
/* EXPECT cover:_f = 3/4 */
/* EXPECT cover:_hi = 4/5 */
/* EXPECT cover:_main = 11/12 */
