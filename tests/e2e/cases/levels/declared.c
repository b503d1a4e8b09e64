/* Functions declared for interrupt level 1 (#pragma interrupt_level 1)
   and called by main and by the interrupt function keep one body each: no
   level copies.  Main calls them only while interrupts are off; while
   interrupts land, main's leaf and main's own autos are live, and the
   shared functions' frames (placed with the interrupt level's) must not
   overlap them. */
/* OPTIONS qvfront: -QI_,0,interrupt */
/* OPTIONS ksim: --irq-at 300 --irq-at 900 */
volatile unsigned char INTCON @ 0x0B;
unsigned char ticks, isw, r1, r2, r3, k;
unsigned int wsum;
#pragma interrupt_level 1
unsigned char twice(unsigned char v)
{
  unsigned char t;
  t = v + v;
  return t;
}
#pragma interrupt_level 1
unsigned char scale(unsigned char v, unsigned char add)
{
  unsigned char u;
  u = twice(v) + add;
  return u;
}
unsigned int leaf(unsigned char a, unsigned char b)
{
  unsigned int w;
  w = a;
  w = w + b;
  return w;
}
void interrupt isr(void)
{
  INTCON = INTCON & 0xFB;
  ticks = ticks + 1;
  isw = scale(ticks, 100);
}
void main(void)
{
  unsigned char s;
  r1 = scale(4, 5);
  s = 0;
  INTCON = 0xA0;
  for (k = 0; k < 30; k++) {
    wsum = wsum + leaf(k, s);
    s = s + 1;
  }
  INTCON = 0;
  r2 = scale(s, 1);
  r3 = s;
}
/* EXPECT _r1:1 = 13 */
/* EXPECT _r2:1 = 61 */
/* EXPECT _r3:1 = 30 */
/* EXPECT _wsum:2 = 870 */
/* EXPECT _ticks:1 = 2 */
/* EXPECT _isw:1 = 104 */
