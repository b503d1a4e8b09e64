/* Known constants through joins that agree and joins that disagree,
   compound assignments on known values, a dead store of a call result,
   identical arms and statements after a return. */
unsigned char a = 3, b = 9, r0, r1, r2, r3, r4, side;
unsigned char bump(unsigned char p) {
  side = side + p;
  return p + 1;
  side = 0x5A;
}
void main(void) {
  unsigned char x, y, dead;
  if (a < b) x = 4; else x = 4;
  r0 = x + 1;
  if (a < b) y = 1; else y = 2;
  r1 = y;
  x = 7;
  x += 3;
  x ^= 1;
  r2 = x;
  dead = bump(x);
  if (b > a) {
    r3 = a + x;
  } else {
    r3 = a + x;
  }
  r4 = bump(r2);
}
/* EXPECT _r0:1 = 5 */
/* EXPECT _r1:1 = 1 */
/* EXPECT _r2:1 = 11 */
/* EXPECT _r3:1 = 14 */
/* EXPECT _r4:1 = 12 */
/* EXPECT _side:1 = 22 */
