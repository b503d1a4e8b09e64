/* Floating point, float 3 bytes and double 3 bytes: a table of
   conversions on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by genfloat.py beside it: edit the script, not this file. */
/* OPTIONS qvgen: --ll=3 */
volatile float a, b;
float inf, nan, neg;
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
volatile long long w0;
float h0;
volatile long long w1;
float h1;
volatile unsigned long long w2;
float h2;
volatile unsigned long long w3;
float h3;
long long o0;
long long o1;
unsigned long long o2;
float k0, k1, k2;

void main(void) {
  a = 1e38;
  b = 10.0;
  inf = a * b;
  nan = inf - inf;
  neg = -a;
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
  w0 = 9223372036854775807LL;
  h0 = w0;
  w1 = (-9223372036854775807LL - 1);
  h1 = w1;
  w2 = 18446744073709551615ULL;
  h2 = w2;
  w3 = 1099511627776ULL;
  h3 = w3;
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
/* EXPECT _inf:3 = 0x7F8000 */
/* EXPECT _nan:3 = 0x7FC000 */
/* EXPECT _neg:3 = 0xFE9677 */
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
/* EXPECT _h0:3 = 0x5F0000 */
/* EXPECT _h1:3 = 0xDF0000 */
/* EXPECT _h2:3 = 0x5F8000 */
/* EXPECT _h3:3 = 0x538000 */
/* EXPECT _o0:8 = 0x1FF98000000000 */
/* EXPECT _o1:8 = 0xFFFFFEA2C2000000 */
/* EXPECT _o2:8 = 0xF9CD000000000000 */
/* EXPECT _k0:3 = 0x3E999A */
/* EXPECT _k1:3 = 0x3EAAAB */
/* EXPECT _k2:3 = 0x4B8000 */
