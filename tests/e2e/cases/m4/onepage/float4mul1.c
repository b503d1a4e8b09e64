/* Floating point, float 4 bytes and double 4 bytes: a table of
   * on operand pairs 3-5 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_FLT -MIEEE_DBL --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;

void main(void) {
  a = -0.0;
  b = -0.0;
  r0 = a * b;
  a = 1.0;
  b = 1e-07;
  r1 = a * b;
  a = 3.0;
  b = 7.0;
  r2 = a * b;
}
/* EXPECT _r0:4 = 0x0 */
/* EXPECT _r1:4 = 0x33D6BF95 */
/* EXPECT _r2:4 = 0x41A80000 */
