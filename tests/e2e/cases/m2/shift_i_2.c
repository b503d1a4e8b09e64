/* shifts of int (written by gencases.py) */
int x, y;
int r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_r0(void) {
  r = x >> 0;
  check();
}
void t_r1(void) {
  r = x >> 1;
  check();
}
void t_r7(void) {
  r = x >> 7;
  check();
}
void t_r8(void) {
  r = x >> 8;
  check();
}
void t_r9(void) {
  r = x >> 9;
  check();
}
void t_r15(void) {
  r = x >> 15;
  check();
}
void t_v(void) {
  r = x >> cnt;
  check();
}
void t_a(void) {
  r = x;
  r <<= cnt;
  check();
}
void main(void) {
  /* 1: -1 >> cnt 20 */
  id = 1;
  x = -1;
  cnt = 20;
  /* Copying the sign bit in from the left keeps a 16-bit -1 at -1 for any distance, whereas a
     shift that filled with zeros would give 0 after 20 places and be counted. */
  e = -1;
  t_v();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
