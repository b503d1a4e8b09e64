/* Three calls in one expression, with different operators between them. */
unsigned char r1, r2, r3;
static unsigned char f(unsigned char k) { return k * 3; }
static unsigned char g(unsigned char k) { return k + 40; }
void main(void) {
  r1 = f(1) + f(2) + f(4);
  r2 = g(1) - f(5) + g(2);
  r3 = (f(7) ^ g(3)) | f(1);
}
/* EXPECT _r1:1 = 21 */
/* EXPECT _r2:1 = 68 */
/* EXPECT _r3:1 = 63 */
