/* Values of four and eight bytes in constant tables at constant and
   variable indexes, through RAM pointers (read and written), through a
   pointer to const that reaches both memories, and a RAM array of longs
   at a variable index after a store through a pointer into it. */
/* OPTIONS qvgen: --ll=3 */
const unsigned long lt[4] = {0x11223344UL, 0x55667788UL, 0x99AABBCCUL, 0xDDEEFF00UL};
const unsigned long long qt[2] = {0x0102030405060708ULL, 0x1112131415161718ULL};
unsigned long ram[3] = {7, 8, 9};
unsigned long *rp;
const unsigned long *cp;
unsigned long long rq[2], *qp;
unsigned long r0, r1, r2, r3, r4, r5;
unsigned long long q0, q1;
unsigned char i;
void main(void) {
  i = 2;
  r0 = lt[i];
  r1 = lt[3];
  q0 = qt[1];
  i = 1;
  q1 = qt[i];
  rp = &ram[1];
  r2 = *rp;
  *rp = 0xCAFEBABEUL;
  cp = lt;
  r3 = *cp;
  cp = ram;
  r4 = cp[2];
  qp = &rq[1];
  *qp = q0;
  r5 = ram[i];
}
/* EXPECT _r0:4 = 0x99AABBCC */
/* EXPECT _r1:4 = 0xDDEEFF00 */
/* EXPECT _q0:8 = 0x1112131415161718 */
/* EXPECT _q1:8 = 0x1112131415161718 */
/* EXPECT _r2:4 = 8 */
/* EXPECT _r3:4 = 0x11223344 */
/* EXPECT _r4:4 = 9 */
/* EXPECT _rq:16 = 0x11121314151617180000000000000000 */
/* EXPECT _r5:4 = 0xCAFEBABE */
