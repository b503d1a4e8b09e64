/* Loops that go on while a float == or != a constant, a branch that
   compares the bytes in line: -0.0 and +0.0 equal 0.0, 1.5 equals only
   itself. Each loop runs 3 times while its condition holds, else once;
   each if sets its bit of t when its condition holds. */
/* OPTIONS qvgen: --ll=3 */
volatile float z, p, h;
unsigned char r[6], t;
void main(void) {
  p = 0.0;
  z = -p;
  h = 1.5;
  do {
    if (++r[0] == 3)
      break;
  } while (z == 0.0);
  do {
    if (++r[1] == 3)
      break;
  } while (z != 0.0);
  do {
    if (++r[2] == 3)
      break;
  } while (p == 0.0);
  do {
    if (++r[3] == 3)
      break;
  } while (h == 1.5);
  do {
    if (++r[4] == 3)
      break;
  } while (h != 1.5);
  do {
    if (++r[5] == 3)
      break;
  } while (h == 0.0);
  if (z == 0.0)
    t |= 1;
  if (z != 0.0)
    t |= 2;
  if (h == 1.5)
    t |= 4;
  if (h != 1.5)
    t |= 8;
  if (p != 1.5)
    t |= 16;
}
/* EXPECT _r:6 = 0x010103030103 */
/* EXPECT _t:1 = 0x15 */
