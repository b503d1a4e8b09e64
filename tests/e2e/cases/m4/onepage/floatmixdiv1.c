/* Floating point, float 3 bytes and double 4 bytes: a table of
   / on operand pairs 4-7 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_DBL --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;
float r3;

void main(void) {
  a = 1.0;
  b = 1e-07;
  r0 = a / b;
  a = 3.0;
  b = 7.0;
  r1 = a / b;
  a = 1e+30;
  b = 10000000000.0;
  r2 = a / b;
  a = 1e+38;
  b = 10.0;
  r3 = a / b;
}
/* EXPECT _r0:3 = 0x4B1896 */
/* EXPECT _r1:3 = 0x3EDB6E */
/* EXPECT _r2:3 = 0x60AD79 */
/* EXPECT _r3:3 = 0x7CF0BE */
