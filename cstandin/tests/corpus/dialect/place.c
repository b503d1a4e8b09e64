/* Absolute placement with "@" and __at(): a word and the two bytes placed
   over it share their memory, and a volatile object at a special-function
   register's address (the indirect-address register, 4) reads back what
   was written. */
unsigned int word @ 0x32;
unsigned char lo @ 0x32;
unsigned char hi __at(0x33);
unsigned char cnt @ 0x36;
volatile unsigned char fsr @ 0x04;
unsigned char r1, r2, r3, r5;
unsigned int r4;
void main(void)
{
  word = 0x1234;
  r1 = lo;
  r2 = hi;
  hi = 0x56;
  lo = lo + 1;
  r4 = word;
  cnt = 0x5A;
  r3 = cnt + 1;
  fsr = 0x2C;
  r5 = fsr + 1;
}
/* expect: word=22069 lo=53 hi=86 cnt=90 fsr=44 r1=52 r2=18 r3=91 r5=45 r4=22069 */
