/* shifts >> of unsigned long (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    /* Case numbers start at 1, so 0 can stand for no failure yet. */
    if (first == 0)
      first = id;
  }
}
void t_0(void) {
  r = x >> 0;
  check();
}
void t_1(void) {
  r = x >> 1;
  check();
}
void t_7(void) {
  r = x >> 7;
  check();
}
void t_8(void) {
  r = x >> 8;
  check();
}
void t_15(void) {
  r = x >> 15;
  check();
}
void t_16(void) {
  r = x >> 16;
  check();
}
void t_23(void) {
  r = x >> 23;
  check();
}
void t_31(void) {
  r = x >> 31;
  check();
}
void t_v(void) {
  r = x >> cnt;
  check();
}
void t_a(void) {
  /* r takes the copy so that the compound form shifts in place. */
  r = x;
  r >>= cnt;
  check();
}
void main(void) {
  /* 1: 0x12345678UL >> cnt 9 */
  id = 1;
  x = 0x12345678UL;
  cnt = 9;
  /* Eight places give 0x123456 and the ninth halves it to 0x91A2B. */
  e = 0x91A2BUL;
  t_v();
  /* 2: 0x12345678UL >> cnt 9 */
  id = 2;
  x = 0x12345678UL;
  cnt = 9;
  e = 0x91A2BUL;
  t_a();
  /* 3: 0x12345678UL >> cnt 31 */
  id = 3;
  x = 0x12345678UL;
  cnt = 31;
  /* The highest set bit is bit 28, so 31 places already clear the value. */
  e = 0x0UL;
  t_v();
  /* 4: 0x12345678UL >> cnt 31 */
  id = 4;
  x = 0x12345678UL;
  cnt = 31;
  e = 0x0UL;
  t_a();
  /* 5: 0x12345678UL >> cnt 32 */
  id = 5;
  x = 0x12345678UL;
  cnt = 32;
  /* A count wrapped modulo 32 would leave 0x12345678 unchanged. */
  e = 0x0UL;
  t_v();
  /* 6: 0x12345678UL >> cnt 32 */
  id = 6;
  x = 0x12345678UL;
  cnt = 32;
  e = 0x0UL;
  t_a();
  /* 7: 0x12345678UL >> cnt 40 */
  id = 7;
  x = 0x12345678UL;
  cnt = 40;
  /* Wrapping 40 to 8 would give 0x123456 instead of 0. */
  e = 0x0UL;
  t_v();
  /* 8: 0x12345678UL >> cnt 40 */
  id = 8;
  x = 0x12345678UL;
  cnt = 40;
  e = 0x0UL;
  t_a();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
