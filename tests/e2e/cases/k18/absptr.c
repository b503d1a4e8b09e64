/* Stores and reads through constant addresses reach the objects placed
   there: a byte in bank 1 (changed in another function through its own
   cast, which names the same object), a byte of access RAM and a word
   across the boundary of banks 0 and 1. */
unsigned char r, s;
unsigned int w;
void bump(void) { *(volatile unsigned char *)0x150 += 2; }
void main(void) {
  *(volatile unsigned char *)0x150 = 5;
  *(volatile unsigned char *)0x40 = 9;
  *(volatile unsigned int *)0xFF = 0x1234;
  bump();
  r = *(volatile unsigned char *)0x150 + 1;
  s = *(volatile unsigned char *)0x40;
  w = *(volatile unsigned int *)0xFF;
}
/* EXPECT _r:1 = 8 */
/* EXPECT _s:1 = 9 */
/* EXPECT _w:2 = 0x1234 */
