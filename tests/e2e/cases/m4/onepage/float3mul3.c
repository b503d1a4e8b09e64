/* Floating point, float 3 bytes and double 3 bytes: a table of
   * on operand pairs 9-11 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;

void main(void) {
  a = 5e-39;
  b = 4.0;
  r0 = a * b;
  a = 0.1;
  b = 0.2;
  r1 = a * b;
  a = 123456.0;
  b = -0.001;
  r2 = a * b;
}
/* EXPECT _r0:3 = 0xD9C8 */
/* EXPECT _r1:3 = 0x3CA3D7 */
/* EXPECT _r2:3 = 0xC2F6E9 */
