/* Floating point, float 3 bytes and double 3 bytes: a table of
   * on operand pairs 15-17 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;

void main(void) {
  a = 1433829376.0;
  b = 14.920166015625;
  r0 = a * b;
  a = -0.08948135375976562;
  b = -4560388096.0;
  r1 = a * b;
  a = 115.544921875;
  b = 64.55078125;
  r2 = a * b;
}
/* EXPECT _r0:3 = 0x509F64 */
/* EXPECT _r1:3 = 0x4DC295 */
/* EXPECT _r2:3 = 0x45E914 */
