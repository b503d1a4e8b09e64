/* Floating point, float 4 bytes and double 4 bytes: a table of
   * on operand pairs 6-8 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_FLT -MIEEE_DBL --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;

void main(void) {
  a = 1e+30;
  b = 10000000000.0;
  r0 = a * b;
  a = 1e+38;
  b = 10.0;
  r1 = a * b;
  a = 1.17549435e-38;
  b = 0.5;
  r2 = a * b;
}
/* EXPECT _r0:4 = 0x7F800000 */
/* EXPECT _r1:4 = 0x7F800000 */
/* EXPECT _r2:4 = 0x400000 */
