/* Floating point, float 3 bytes and double 4 bytes: a table of
   conversions from the 8-byte integers and between the widths on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_DBL --ll=3 */
volatile float a, b;
volatile long long w0;
float h0;
volatile long long w1;
float h1;
volatile unsigned long long w2;
float h2;
volatile unsigned long long w3;
float h3;
volatile double dd;
double d0;
float e0, e1;

void main(void) {
  w0 = 9223372036854775807LL;
  h0 = w0;
  w1 = (-9223372036854775807LL - 1);
  h1 = w1;
  w2 = 18446744073709551615ULL;
  h2 = w2;
  w3 = 1099511627776ULL;
  h3 = w3;
  a = 1.5;
  d0 = a;
  dd = 1.00000011920928955;
  e0 = dd;
  dd = 3.40282347e38;
  e1 = dd;
}
/* EXPECT _h0:3 = 0x5F0000 */
/* EXPECT _h1:3 = 0xDF0000 */
/* EXPECT _h2:3 = 0x5F8000 */
/* EXPECT _h3:3 = 0x538000 */
/* EXPECT _d0:4 = 0x3FC00000 */
/* EXPECT _e0:3 = 0x3F8000 */
/* EXPECT _e1:3 = 0x7F8000 */
