/* A value returned in memory comes back at the start of the function's
   parameter area, which is as wide as the value even where the parameters
   take fewer bytes (none here, or one that arrives in W).  The interrupt
   level's helpers return longs while main's loop keeps its sums in its
   own frame: every area lies in its own function's frame. */
/* OPTIONS qvfront: -QI_,0,interrupt */
volatile unsigned char INTCON @ 0x0B;
unsigned char ticks;
unsigned long iv = 0x01010101ul, isum, sum, v = 0x00020003ul;
unsigned long inext(void) { return iv + ticks; }
unsigned long inext1(unsigned char c) { return iv + c; }
unsigned long step(unsigned char i) {
  unsigned long a = v + i;
  unsigned long b = a + a;
  return b + 1;
}
void interrupt isr(void) {
  INTCON = INTCON & 0xFB;
  ticks = ticks + 1;
  isum = isum + inext() + inext1(ticks);
}
void main(void) {
  unsigned char i;
  INTCON = 0xA0;
  for (i = 0; i < 60; i++)
    sum = sum + step(i);
  INTCON = 0;
}
/* OPTIONS ksim: --irq-at 300 --irq-at 511 --irq-at 722 --irq-at 933 --irq-at 1144 --irq-at 1355 --irq-at 1566 --irq-at 1777 --irq-at 1988 --irq-at 2199 */
/* EXPECT _sum:4 = 0x00f00f78 */
/* EXPECT _ticks:1 = 10 */
/* EXPECT _isum:4 = 0x14141482 */
