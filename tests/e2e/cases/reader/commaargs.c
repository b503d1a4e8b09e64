/* Comma expressions as call arguments: the left side runs before the
   call, in a call whose value is stored, used in an expression, passed to
   another call or dropped; with one and with several arguments, a byte
   argument in W and wider ones in the parameter area, and a converted
   comma expression (its value widened to the parameter's type). */
unsigned char r, q, s, t, calls;
unsigned int w, u;
unsigned char g(unsigned char v) {
  calls++;
  return v + 1;
}
unsigned int h(unsigned int v) { return v + 1; }
unsigned char g2(unsigned char a, unsigned char b) { return a - b; }
void set(unsigned char v) { t = v; }
void main(void) {
  q = g((r = 5, r));
  w = h((r = 7, 300));
  s = g2(3, (r = 1, 2)) + g((u = 9, 0));
  u = h(g((r++, r)));
  set((q++, q + 10));
}
/* EXPECT _q = 7 */
/* EXPECT _w:2 = 301 */
/* EXPECT _s = 2 */
/* EXPECT _r = 2 */
/* EXPECT _u:2 = 4 */
/* EXPECT _t = 17 */
/* EXPECT _calls = 3 */
