/* Floating values in program memory and behind pointers, 4-byte floats:
   a const volatile object read by name, elements of a constant table at
   constant and variable indexes and through a pointer (the initial values
   written as the patterns of the constants), an initialised RAM float,
   and reads and stores through RAM pointers. */
/* OPTIONS qvgen: -MIEEE_FLT -MIEEE_DBL */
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
/* EXPECT _r:4 = 0xBFC00000 */
/* EXPECT _rt:4 = 0xBF800000 */
/* EXPECT _rz:4 = 0x80000000 */
/* EXPECT _rp:4 = 0x40200000 */
/* EXPECT _h:4 = 0x501502F9 */
/* EXPECT _rg:4 = 0x501502F9 */
