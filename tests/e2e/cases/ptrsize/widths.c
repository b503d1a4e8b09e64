/* Data pointers sized from their targets: p1 only reaches RAM of one bank
   pair, p2 may also reach a table in program memory (so it must be two
   bytes wide). Reads, writes and steps through both. */
unsigned char x = 7, y = 9;
unsigned char buf[4] = {1, 2, 3, 4};
const unsigned char tab[3] = {40, 50, 60};
unsigned char *p1;
const unsigned char *p2;
unsigned char r0, r1, r2, r3, r4, s1;
void main(void) {
  p1 = &x;
  r0 = *p1;
  *p1 = 11;
  p1 = buf;
  p1 += 2;
  r1 = *p1;
  p1++;
  *p1 = 44;
  p2 = tab;
  r2 = p2[2];
  p2++;
  r3 = *p2;
  p2 = &y;
  r4 = *p2;
  s1 = sizeof(unsigned char *);
}
/* EXPECT _r0 = 7 */
/* EXPECT _x = 11 */
/* EXPECT _r1 = 3 */
/* EXPECT _buf:4 = 0x2C030201 */
/* EXPECT _r2 = 60 */
/* EXPECT _r3 = 50 */
/* EXPECT _r4 = 9 */
/* EXPECT _s1 = 2 */
