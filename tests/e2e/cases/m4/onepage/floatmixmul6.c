/* Floating point, float 3 bytes and double 4 bytes: a table of
   * on operand pairs 18-20 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_DBL --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;

void main(void) {
  a = -6.41375663690269e-09;
  b = 221.5703125;
  r0 = a * b;
  a = -13.400634765625;
  b = 5.95665738956086e-11;
  r1 = a * b;
  a = 2.15728759765625;
  b = 9.31298828125;
  r2 = a * b;
}
/* EXPECT _r0:3 = 0xB5BEBD */
/* EXPECT _r1:3 = 0xB05B6A */
/* EXPECT _r2:3 = 0x41A0BA */
