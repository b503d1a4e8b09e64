/* Floating point, float 3 bytes and double 3 bytes: a table of
   / on operand pairs 8-11 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;
float r3;

void main(void) {
  a = 1.17549435e-38;
  b = 0.5;
  r0 = a / b;
  a = 5e-39;
  b = 4.0;
  r1 = a / b;
  a = 0.1;
  b = 0.2;
  r2 = a / b;
  a = 123456.0;
  b = -0.001;
  r3 = a / b;
}
/* EXPECT _r0:3 = 0x10000 */
/* EXPECT _r1:3 = 0xD9D */
/* EXPECT _r2:3 = 0x3F0000 */
/* EXPECT _r3:3 = 0xCCEB7A */
