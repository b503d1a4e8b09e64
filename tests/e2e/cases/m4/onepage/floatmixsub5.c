/* Floating point, float 3 bytes and double 4 bytes: a table of
   - on operand pairs 20-22 on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by ../p4/genfloat.py: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_DBL --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;

void main(void) {
  a = 2.15728759765625;
  b = 9.31298828125;
  r0 = a - b;
  a = -3871488.0;
  b = 1.20508047984913e-09;
  r1 = a - b;
  a = 9251323904.0;
  b = -929398784.0;
  r2 = a - b;
}
/* EXPECT _r0:3 = 0xC0E4FC */
/* EXPECT _r1:3 = 0xCA6C4C */
/* EXPECT _r2:3 = 0x5017B4 */
