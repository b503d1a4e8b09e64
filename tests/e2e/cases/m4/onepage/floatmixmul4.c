/* Floating point, float 3 bytes and double 4 bytes: a table of
   * on operand pairs 12-14 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_DBL --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;

void main(void) {
  a = -7.75;
  b = -2.0;
  r0 = a * b;
  a = 16777217.0;
  b = 1.0;
  r1 = a * b;
  a = 65535.0;
  b = 65537.0;
  r2 = a * b;
}
/* EXPECT _r0:3 = 0x417800 */
/* EXPECT _r1:3 = 0x4B8000 */
/* EXPECT _r2:3 = 0x4F8001 */
