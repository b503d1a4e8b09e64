/* Storage rows on byte and word objects: near (common memory), bank0 and
   persistent (kept over a reset, so assigned before it is read), in
   arithmetic, compares and calls. */
near unsigned char nc = 3;
near unsigned int nw;
bank0 unsigned char b0 = 0x40;
bank0 unsigned int b0w = 1000;
persistent unsigned char pc;
persistent unsigned int pw;
unsigned char r1, r2, r3;
unsigned int r4, r5;
unsigned char add(unsigned char x, unsigned char y) { return x + y; }
unsigned int sub(unsigned int x, unsigned int y) { return x - y; }
void main(void)
{
  nw = 0x1234;
  pc = 7;
  pw = b0w + nw;
  r1 = nc + b0;
  r2 = add(pc, nc);
  r3 = 1;
  if (nw > b0w) r3 = 2;
  r4 = sub(pw, nw);
  r5 = nw ^ b0w;
  nc = pc - 1;
}
/* OPTIONS qvfront: -QN_,0,near -QP_s,0,bank0 -QS_,0,persistent */
/* expect: nc=6 nw=4660 b0=64 b0w=1000 pc=7 pw=5660 r1=67 r2=10 r3=2 r4=1000 r5=4572 */
