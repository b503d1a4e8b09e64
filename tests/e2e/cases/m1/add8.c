/* One-byte arithmetic and logic, wrapping at 8 bits. */
unsigned char a = 200, b = 100, s, d, n, x, o, m;
void main(void) {
  s = a + b;
  d = b - a;
  n = a & b;
  o = a | b;
  x = a ^ b;
  m = a + 7;
}
/* EXPECT _s:1 = 44 */
/* EXPECT _d:1 = 156 */
/* EXPECT _n:1 = 64 */
/* EXPECT _o:1 = 236 */
/* EXPECT _x:1 = 172 */
/* EXPECT _m:1 = 207 */
