/* Compound assignments of bit objects: |=, &= and ^= of another bit, of
   the low bit of a byte, and of the constants 1 and 0; each changes its
   own bit only (the ten bits span two bytes). */
bit b0, b1, b2, b3, b4, b5, b6, b7, b8, b9;
unsigned char k1 = 3, k0 = 2, r[10];
void main(void) {
  b1 = 1;
  b4 = 1;
  b7 = 1;
  b8 = 1;
  b0 |= b1;       /* 0 | 1 = 1 */
  b2 |= b3;       /* 0 | 0 = 0 */
  b3 |= k1;       /* 0 | (3 & 1) = 1 */
  b4 &= b2;       /* 1 & 0 = 0 */
  b7 &= k0;       /* 1 & (2 & 1) = 0 */
  b8 &= b1;       /* 1 & 1 = 1 */
  b5 ^= b1;       /* 0 ^ 1 = 1 */
  b1 ^= b8;       /* 1 ^ 1 = 0 */
  b6 ^= 1;        /* 0 -> 1 */
  b9 ^= 1;        /* 0 -> 1 */
  b9 ^= 1;        /* 1 -> 0 */
  b9 ^= k1;       /* 0 ^ 1 = 1 */
  b2 |= 1;        /* 1 */
  b2 &= 0;        /* 0 */
  r[0] = b0;
  r[1] = b1;
  r[2] = b2;
  r[3] = b3;
  r[4] = b4;
  r[5] = b5;
  r[6] = b6;
  r[7] = b7;
  r[8] = b8;
  r[9] = b9;
}
/* EXPECT _r:10 = 0x01010001010001000001 */
