/* Two-byte arithmetic and logic, carries across the byte boundary. */
unsigned int a = 0x12F0, b = 0x0F20, s, d, n, o, x, k;
void main(void) {
  s = a + b;
  d = a - b;
  n = a & b;
  o = a | b;
  x = a ^ b;
  k = a + 0x0110;
}
/* EXPECT _s:2 = 0x2210 */
/* EXPECT _d:2 = 0x03D0 */
/* EXPECT _n:2 = 0x0220 */
/* EXPECT _o:2 = 0x1FF0 */
/* EXPECT _x:2 = 0x1DD0 */
/* EXPECT _k:2 = 0x1400 */
