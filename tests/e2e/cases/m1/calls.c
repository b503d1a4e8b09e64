/* Direct calls with none, one and two arguments and returned values. */
unsigned char a = 3, b = 4, r0, r1, r2;
unsigned int w = 1000, r3;
void set(void) { r0 = 9; }
unsigned char twice(unsigned char x) { return x + x; }
unsigned char sum(unsigned char x, unsigned char y) { return x + y; }
unsigned int addw(unsigned int p, unsigned int q) { return p + q; }
void main(void) {
  set();
  r1 = twice(a);
  r2 = sum(a, b);
  r3 = addw(w, 234);
}
/* EXPECT _r0:1 = 9 */
/* EXPECT _r1:1 = 6 */
/* EXPECT _r2:1 = 7 */
/* EXPECT _r3:2 = 1234 */
