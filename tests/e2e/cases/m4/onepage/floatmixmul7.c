/* Floating point, float 3 bytes and double 4 bytes: a table of
   * on operand pairs 21-22 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_DBL --ll=3 */
volatile float a, b;
float r0;
float r1;

void main(void) {
  a = -3871488.0;
  b = 1.20508047984913e-09;
  r0 = a * b;
  a = 9251323904.0;
  b = -929398784.0;
  r1 = a * b;
}
/* EXPECT _r0:3 = 0xBB98E1 */
/* EXPECT _r1:3 = 0xDEEEA6 */
