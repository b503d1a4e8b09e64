/* A floating zero of either sign compared with the constant 0.0: -0.0 and
   +0.0 are equal to it and neither is below it, at run time (volatile
   operands) and in the -OG9S cells, which fold the constant forms. */
/* OPTIONS qvgen: --ll=3 */
volatile float z, p, one;
volatile double dz;
unsigned char r[10];
void main(void) {
  one = 1.0;
  p = 0.0;
  z = -p;
  dz = -(double)p;
  r[0] = z == 0.0;
  r[1] = z != 0.0;
  r[2] = z < 0.0;
  r[3] = z >= 0.0;
  r[4] = p == 0.0;
  r[5] = dz == 0.0;
  r[6] = -0.0 == 0.0;
  r[7] = (z * one) == 0.0f;
  r[8] = 0.0 > z;
  r[9] = z <= 0.0;
}
/* EXPECT _r:10 = 0x01000101010101000001 */
