/* Floating point, float 3 bytes and double 3 bytes: a table of
   constant + - * / and conversions, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: --ll=3 */
volatile float a, b;
float q0;
float q1;
float q2;
float q3;
float q4;
float q5;
float q6;
float q7;
float q8;
float q9;
float q10;
float q11;
float q12;
long n0;
unsigned long n1;
unsigned char n2;
signed char n3;
int n4;
unsigned long n5;
long n6;
long n7;
long long n8;
long long n9;

void main(void) {
  q0 = (16777217.0 + 2.0);
  q1 = ((1.0 + 3e-08) - 1.0);
  q2 = ((1.0 + 1e-06) - 1.0);
  q3 = (0.1 * 3.0);
  q4 = (1.0 / 3.0);
  q5 = (1.0 / 0.0);
  q6 = (-1.0 / 0.0);
  q7 = (1.0 / -0.0);
  q8 = (0.0 / 0.0);
  q9 = (0.0 * -1.0);
  q10 = -0.0;
  q11 = (1e+30 * 10000000000.0);
  q12 = (0.1 + 0.2);
  n0 = (long)3000000000.0;
  n1 = (unsigned long)-1.0;
  n2 = (unsigned char)300.5;
  n3 = (signed char)-200.75;
  n4 = (int)10000000000.0;
  n5 = (unsigned long)-3000000000.0;
  n6 = (long)(1.0 / 0.0);
  n7 = (long)(0.0 / 0.0);
  n8 = (long long)1e+19;
  n9 = (long long)-3e+19;
}
/* EXPECT _q0:3 = 0x4B8000 */
/* EXPECT _q1:3 = 0x0 */
/* EXPECT _q2:3 = 0x0 */
/* EXPECT _q3:3 = 0x3E999A */
/* EXPECT _q4:3 = 0x3EAAAB */
/* EXPECT _q5:3 = 0x7F8000 */
/* EXPECT _q6:3 = 0xFF8000 */
/* EXPECT _q7:3 = 0xFF8000 */
/* EXPECT _q8:3 = 0x7FC000 */
/* EXPECT _q9:3 = 0x800000 */
/* EXPECT _q10:3 = 0x800000 */
/* EXPECT _q11:3 = 0x7F8000 */
/* EXPECT _q12:3 = 0x3E999A */
/* EXPECT _n0:4 = 0xB2D00000 */
/* EXPECT _n1:4 = 0xFFFFFFFF */
/* EXPECT _n2:1 = 0x2C */
/* EXPECT _n3:1 = 0x38 */
/* EXPECT _n4:2 = 0x0 */
/* EXPECT _n5:4 = 0x4D300000 */
/* EXPECT _n6:4 = 0x0 */
/* EXPECT _n7:4 = 0x0 */
/* EXPECT _n8:8 = 0x8AC7000000000000 */
/* EXPECT _n9:8 = 0x5FAA000000000000 */
