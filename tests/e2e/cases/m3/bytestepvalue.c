/* A byte incremented and used as a value: ++x leaves the new value, x++
   the old one, across the wrap at 255. */
/* EXPECT _r:1 = 2 */
/* EXPECT _s:1 = 3 */
/* EXPECT _t:1 = 0 */
/* EXPECT _u:1 = 0 */
/* EXPECT _v:1 = 1 */
/* EXPECT _c:1 = 0x80 */
/* EXPECT _y:1 = 2 */
unsigned char x, y, r, s, t, u, v;
signed char c = 0x7F, d;
void main(void) {
  x = 1;
  r = ++x;
  s = ++x;
  y = 0xFF;
  t = ++y;
  u = y++;
  v = y;
  d = ++c;
  y = d == -128 ? 2 : 1;
}
