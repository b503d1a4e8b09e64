/* Floating point, float 4 bytes and double 4 bytes: a table of
   * on operand pairs 0-2 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_FLT -MIEEE_DBL --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;

void main(void) {
  a = 1.5;
  b = 2.25;
  r0 = a * b;
  a = -3.0;
  b = 0.5;
  r1 = a * b;
  a = 0.0;
  b = -0.0;
  r2 = a * b;
}
/* EXPECT _r0:4 = 0x40580000 */
/* EXPECT _r1:4 = 0xBFC00000 */
/* EXPECT _r2:4 = 0x80000000 */
