/* Constant objects in program memory read by name (const volatile objects,
   which the front end does not fold): bytes and words, signed and
   unsigned, as operands of moves, arithmetic and compares; one at a fixed
   address and one word whose bytes straddle a 256-byte boundary there.
   The const data is small: only the low table-pointer byte is loaded. */
const volatile unsigned char k = 42;
const volatile signed char ks = -3;
const volatile unsigned int kw = 0x1234;
const volatile int kws = -1000;
const volatile unsigned char ka @ 0x1000 = 0x5A;
const volatile unsigned int kx @ 0x10FF = 0xA55A;
unsigned char r, rs, ra, c1, c2, c3;
unsigned int rw, rx, sum;
int rws;
void main(void) {
  r = k;
  rs = ks + 4;
  rw = kw;
  rws = kws + 1;
  ra = ka ^ 0xFF;
  rx = kx;
  sum = kw + kx;
  if (k == 42) c1 = 1;
  if (kw != 0x1234) c2 = 1;
  if (kws < 0) c3 = 1;
}
/* EXPECT _r:1 = 42 */
/* EXPECT _rs:1 = 1 */
/* EXPECT _rw:2 = 0x1234 */
/* EXPECT _rws:2 = -999 */
/* EXPECT _ra:1 = 0xA5 */
/* EXPECT _rx:2 = 0xA55A */
/* EXPECT _sum:2 = 0xB78E */
/* EXPECT _c1:1 = 1 */
/* EXPECT _c2:1 = 0 */
/* EXPECT _c3:1 = 1 */
