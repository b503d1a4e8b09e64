/* Direct calls with one-byte arguments (the first in W) and values. */
unsigned char a = 3, b = 4, r0, r1, r2;
void set(void) { r0 = 9; }
unsigned char twice(unsigned char x) { return x + x; }
unsigned char sum(unsigned char x, unsigned char y) { return x + y; }
void main(void) {
  set();
  r1 = twice(a);
  r2 = sum(a, b);
}
/* EXPECT _r0:1 = 9 */
/* EXPECT _r1:1 = 6 */
/* EXPECT _r2:1 = 7 */
