/* Division and remainder of 1- and 2-byte integers, signed and unsigned,
   through calls of the run-time helpers (the rewrite of "/" and "%" into a
   helper call with the real operands), and a compound division. */
int a = -1000, b = 7, q, r;
unsigned int ua = 50000, ub = 300, uq, ur;
unsigned char c = 200, d = 9, cq, cr;
signed char e = -100, f = 3, eq, er;
int g = 1234;
void main(void) {
  q = a / b;
  r = a % b;
  uq = ua / ub;
  ur = ua % ub;
  cq = c / d;
  cr = c % d;
  eq = e / f;
  er = e % f;
  g /= b;
}
/* EXPECT _q:2 = 0xFF72 */
/* EXPECT _r:2 = 0xFFFA */
/* EXPECT _uq:2 = 166 */
/* EXPECT _ur:2 = 200 */
/* EXPECT _cq:1 = 22 */
/* EXPECT _cr:1 = 2 */
/* EXPECT _eq:1 = 0xDF */
/* EXPECT _er:1 = 0xFF */
/* EXPECT _g:2 = 176 */
