/* Floating point, float 3 bytes and double 4 bytes: a table of
   conversions from the integers on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_DBL --ll=3 */
volatile float a, b;
volatile unsigned long s0;
float g0;
volatile long s1;
float g1;
volatile long s2;
float g2;
volatile long s3;
float g3;
volatile long s4;
float g4;
volatile unsigned long s5;
float g5;
volatile unsigned int s6;
float g6;
volatile int s7;
float g7;
volatile unsigned char s8;
float g8;
volatile signed char s9;
float g9;
volatile long s10;
float g10;
volatile int s11;
float g11;

void main(void) {
  s0 = 16777215UL;
  g0 = s0;
  s1 = 16777217;
  g1 = s1;
  s2 = -16777219;
  g2 = s2;
  s3 = 2147483647;
  g3 = s3;
  s4 = -2147483648;
  g4 = s4;
  s5 = 4294967295UL;
  g5 = s5;
  s6 = 65535;
  g6 = s6;
  s7 = -32768;
  g7 = s7;
  s8 = 255;
  g8 = s8;
  s9 = -128;
  g9 = s9;
  s10 = 0;
  g10 = s10;
  s11 = 12345;
  g11 = s11;
}
/* EXPECT _g0:3 = 0x4B8000 */
/* EXPECT _g1:3 = 0x4B8000 */
/* EXPECT _g2:3 = 0xCB8000 */
/* EXPECT _g3:3 = 0x4F0000 */
/* EXPECT _g4:3 = 0xCF0000 */
/* EXPECT _g5:3 = 0x4F8000 */
/* EXPECT _g6:3 = 0x477FFF */
/* EXPECT _g7:3 = 0xC70000 */
/* EXPECT _g8:3 = 0x437F00 */
/* EXPECT _g9:3 = 0xC30000 */
/* EXPECT _g10:3 = 0x0 */
/* EXPECT _g11:3 = 0x4640E4 */
