/* Floating point, float 3 bytes and double 3 bytes: a table of
   conversions to the integers on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: --ll=3 */
volatile float a, b;
long i0;
long i1;
long i2;
long i3;
unsigned long i4;
unsigned int i5;
int i6;
unsigned char i7;
signed char i8;
long i9;
long long o0;
long long o1;
unsigned long long o2;
float k0, k1, k2;

void main(void) {
  a = 1.99;
  i0 = a;
  a = -1.99;
  i1 = a;
  a = 16777216.0;
  i2 = a;
  a = -2147483648.0;
  i3 = a;
  a = 4294967040.0;
  i4 = a;
  a = 300.75;
  i5 = a;
  a = -300.75;
  i6 = a;
  a = 200.5;
  i7 = a;
  a = -100.5;
  i8 = a;
  a = 0.5;
  i9 = a;
  a = 9000000000000000.0;
  o0 = a;
  a = -1500000000000.0;
  o1 = a;
  a = 1.8e+19;
  o2 = a;
  k0 = 0.1 * 3.0;
  k1 = 1.0 / 3.0;
  k2 = 16777217.0 + 2.0;
}
/* EXPECT _i0:4 = 0x1 */
/* EXPECT _i1:4 = 0xFFFFFFFF */
/* EXPECT _i2:4 = 0x1000000 */
/* EXPECT _i3:4 = 0x80000000 */
/* EXPECT _i4:4 = 0x0 */
/* EXPECT _i5:2 = 0x12C */
/* EXPECT _i6:2 = 0xFED4 */
/* EXPECT _i7:1 = 0xC8 */
/* EXPECT _i8:1 = 0x9C */
/* EXPECT _i9:4 = 0x0 */
/* EXPECT _o0:8 = 0x1FF98000000000 */
/* EXPECT _o1:8 = 0xFFFFFEA2C2000000 */
/* EXPECT _o2:8 = 0xF9CD000000000000 */
/* EXPECT _k0:3 = 0x3E999A */
/* EXPECT _k1:3 = 0x3EAAAB */
/* EXPECT _k2:3 = 0x4B8000 */
