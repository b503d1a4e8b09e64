/* Calls through function pointers with arguments and results of every
   size: the arguments travel in the parameter area (an address-taken
   function takes none in W, the pointer's value is there), a byte result
   comes back in W and a wider one in the area the targets of a pointer
   share. setb is defined before its address is taken and also called
   directly, with its byte argument in memory too. */
unsigned char rb, acc, rv;
unsigned int rw;
unsigned long rl;
unsigned char (*fb)(unsigned char, unsigned char);
unsigned int (*fw)(unsigned int);
unsigned long (*fl)(unsigned char, unsigned long);
unsigned long (*fz)(void);
void (*fs)(unsigned char);

void setb(unsigned char v) { acc = acc + v; }
unsigned char addb(unsigned char a, unsigned char b) { return a + b; }
unsigned char subb(unsigned char a, unsigned char b) { return a - b; }
unsigned int dbl(unsigned int x) { return x + x; }
unsigned long addl(unsigned char a, unsigned long x) { return x + a; }
unsigned long big(void) { return 0x89ABCDEFUL; }
unsigned char one(void) { return 1; }

void main(void) {
  unsigned char (*fv)(void);
  fb = addb;
  rb = fb(3, 4);
  fb = subb;
  rb = rb + fb(10, 1);
  fw = dbl;
  rw = fw(0x1234);
  rw = rw + fw(1);
  fl = addl;
  rl = fl(5, 0x10000ffUL);
  fz = big;
  rl = rl ^ fz();
  fv = one;
  rv = fv();
  rv = rv + fv();
  fs = setb;
  fs(7);
  setb(2);
  fs(rb);
}
/* EXPECT _rb:1 = 16 */
/* EXPECT _rw:2 = 0x246A */
/* EXPECT _rl:4 = 0x88ABCCEB */
/* EXPECT _rv:1 = 2 */
/* EXPECT _acc:1 = 25 */
