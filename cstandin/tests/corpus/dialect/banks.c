/* Objects in every bank: bank1 to bank3 rows on byte and word objects,
   copied between banks, added, compared and passed to a function. */
bank1 unsigned char c1 = 0x1B;
bank1 unsigned int w1 = 0x0102;
bank2 unsigned char c2;
bank2 unsigned int w2 = 2000;
bank3 unsigned char c3 = 0xF0;
bank3 unsigned int w3;
unsigned char r1, r2;
unsigned int r3, r4;
unsigned int add(unsigned int x, unsigned int y) { return x + y; }
void main(void)
{
  c2 = c1 + c3;
  w3 = w1 + w2;
  r1 = c2;
  r2 = 0;
  if (c3 > c1) r2 = c1 ^ c3;
  r3 = add(w3, w1);
  w1 = w3 - w2;
  r4 = w1 | w2;
}
/* OPTIONS qvfront: -QX_s,0,bank1 -QY_s,0,bank2 -QZ_s,0,bank3 */
/* expect: c1=27 w1=258 c2=11 w2=2000 c3=240 w3=2258 r1=11 r2=235 r3=2516 r4=2002 */
