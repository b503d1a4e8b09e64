/* shifts of unsigned int (written by gencases.py) */
unsigned int x, y;
unsigned int r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    /* Setting first just once keeps the earliest failing case, here 1 for the plain shift or 2 for
       the compound one. */
    if (first == 0)
      first = id;
  }
}
void t_r0(void) {
  r = x >> 0;
  check();
}
void t_l0(void) {
  r = x << 0;
  check();
}
void t_r1(void) {
  r = x >> 1;
  check();
}
void t_l1(void) {
  r = x << 1;
  check();
}
void t_r7(void) {
  r = x >> 7;
  check();
}
void t_l7(void) {
  r = x << 7;
  check();
}
void t_r8(void) {
  r = x >> 8;
  check();
}
void t_l8(void) {
  r = x << 8;
  check();
}
void t_r9(void) {
  r = x >> 9;
  check();
}
void t_l9(void) {
  r = x << 9;
  check();
}
void t_r15(void) {
  r = x >> 15;
  check();
}
void t_l15(void) {
  r = x << 15;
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
  /* 1: 0xFFFFU >> cnt 20 */
  id = 1;
  x = 0xFFFFU;
  cnt = 20;
  /* Zero fill must clear all 16 bits. Sign fill would leave 0xFFFF, and a count wrapped to 4 would
     give 0x0FFF. */
  e = 0x0U;
  t_v();
  /* 2: 0xFFFFU <<= cnt 20 */
  id = 2;
  x = 0xFFFFU;
  cnt = 20;
  /* A count wrapped to 4 would give 0xFFF0 here. */
  e = 0x0U;
  t_a();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
