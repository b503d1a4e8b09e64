/* Floating point, float 3 bytes and double 3 bytes: a table of
   / on operand pairs 16-19 on volatile operands, expected from the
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
  a = -0.08948135375976562;
  b = -4560388096.0;
  r0 = a / b;
  a = 115.544921875;
  b = 64.55078125;
  r1 = a / b;
  a = -6.41375663690269e-09;
  b = 221.5703125;
  r2 = a / b;
  a = -13.400634765625;
  b = 5.95665738956086e-11;
  r3 = a / b;
}
/* EXPECT _r0:3 = 0x2DAC98 */
/* EXPECT _r1:3 = 0x3FE51E */
/* EXPECT _r2:3 = 0xADFE9E */
/* EXPECT _r3:3 = 0xD25185 */
