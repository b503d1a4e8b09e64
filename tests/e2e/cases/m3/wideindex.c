/* Two-byte elements at variable indexes: of a RAM array read and
   written and of a constant table read through the string table, by a
   byte and by a word index (the index is doubled by a shift whose loop
   counter must not share the shifted value's temporary), and a byte
   array at a word index. */
unsigned int w[4] = {0x1111, 0x2222, 0x3333, 0x4444};
const unsigned int cw[3] = {0xAAAA, 0xBBBB, 0xCCCC};
unsigned char a[4] = {1, 2, 3, 4};
unsigned char i = 2, r0;
unsigned int k = 3, r1, r2, r3;
void main(void) {
  r1 = w[i];
  w[i] = 0x5555;
  r2 = cw[i];
  r0 = a[k];
  r3 = w[k];
}
/* EXPECT _r1:2 = 0x3333 */
/* EXPECT _r2:2 = 0xCCCC */
/* EXPECT _r0 = 4 */
/* EXPECT _r3:2 = 0x4444 */
/* EXPECT _w:8 = 0x4444555522221111 */
