/* Floating values in program memory and behind pointers, 3-byte floats:
   a const volatile object read by name, elements of a constant table at
   constant and variable indexes and through a pointer (the initial values
   written as the patterns of the constants), an initialised RAM float,
   and reads and stores through RAM pointers. */
const volatile float kf = -1.5;
const double tab[3] = {2.5, -1.0, -0.0};
float g = 1e10, h;
float *p;
const float *cp;
volatile unsigned char i;
float r, rt, rp, rz, rg;
void main(void) {
  r = kf;
  rt = tab[1];
  i = 2;
  rz = tab[i];
  cp = &tab[0];
  rp = *cp;
  p = &h;
  *p = g;
  p = &g;
  rg = *p;
}
/* EXPECT _r:3 = 0xBFC000 */
/* EXPECT _rt:3 = 0xBF8000 */
/* EXPECT _rz:3 = 0x800000 */
/* EXPECT _rp:3 = 0x402000 */
/* EXPECT _h:3 = 0x501503 */
/* EXPECT _rg:3 = 0x501503 */
