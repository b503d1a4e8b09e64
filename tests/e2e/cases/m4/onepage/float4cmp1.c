/* Floating point, float 4 bytes and double 4 bytes: a table of
   compares on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_FLT -MIEEE_DBL --ll=3 */
volatile float a, b;
unsigned char c0;
unsigned char c1;
unsigned char c2;
unsigned char c3;
unsigned char c4;
unsigned char c5;
unsigned char c6;
unsigned char c7;
unsigned char c8;
unsigned char c9;
unsigned char c10;
unsigned char c11;
unsigned char c12;
unsigned char c13;
unsigned char c14;
unsigned char c15;
unsigned char c16;
unsigned char c17;

void main(void) {
  a = 0.0;
  b = -0.0;
  c0 = a < b;
  c1 = a <= b;
  c2 = a > b;
  c3 = a >= b;
  c4 = a == b;
  c5 = a != b;
  a = -5.5;
  b = 3.25;
  c6 = a < b;
  c7 = a <= b;
  c8 = a > b;
  c9 = a >= b;
  c10 = a == b;
  c11 = a != b;
  a = 1e-38;
  b = 0.0;
  c12 = a < b;
  c13 = a <= b;
  c14 = a > b;
  c15 = a >= b;
  c16 = a == b;
  c17 = a != b;
}
/* EXPECT _c0:1 = 0x0 */
/* EXPECT _c1:1 = 0x1 */
/* EXPECT _c2:1 = 0x0 */
/* EXPECT _c3:1 = 0x1 */
/* EXPECT _c4:1 = 0x1 */
/* EXPECT _c5:1 = 0x0 */
/* EXPECT _c6:1 = 0x1 */
/* EXPECT _c7:1 = 0x1 */
/* EXPECT _c8:1 = 0x0 */
/* EXPECT _c9:1 = 0x0 */
/* EXPECT _c10:1 = 0x0 */
/* EXPECT _c11:1 = 0x1 */
/* EXPECT _c12:1 = 0x0 */
/* EXPECT _c13:1 = 0x0 */
/* EXPECT _c14:1 = 0x1 */
/* EXPECT _c15:1 = 0x1 */
/* EXPECT _c16:1 = 0x0 */
/* EXPECT _c17:1 = 0x1 */
