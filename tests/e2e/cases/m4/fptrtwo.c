/* Two calls through function pointers in one expression: byte and word
   results added, and a product of a widened word result with another;
   the pointers are held in initialised data. */
unsigned char add1(unsigned char x) { return x + 1; }
unsigned char dblb(unsigned char x) { return x * 2; }
unsigned int addw(unsigned int x) { return x + 1; }
unsigned int dblw(unsigned int x) { return x * 2; }
unsigned char (*b1)(unsigned char) = add1;
unsigned char (*b2)(unsigned char) = dblb;
unsigned int (*w1)(unsigned int) = addw;
unsigned int (*w2)(unsigned int) = dblw;
unsigned char rb;
unsigned int rw;
unsigned long rl;
void main(void) {
  rb = b1(3) + b2(5);
  rw = w1(300) + w2(500);
  rl = (unsigned long)w1(1) * w2(1000);
}
/* EXPECT _rb = 14 */
/* EXPECT _rw:2 = 1301 */
/* EXPECT _rl:4 = 4000 */
