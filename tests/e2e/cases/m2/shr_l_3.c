/* shifts >> of long (written by gencases.py) */
long x, y;
long r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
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
  r = x;
  r >>= cnt;
  check();
}
void main(void) {
  /* 1: 90L >> 15 */
  id = 1;
  x = 90L;
  e = 0L;
  t_15();
  /* 2: 90L >> 16 */
  id = 2;
  x = 90L;
  e = 0L;
  t_16();
  /* 3: 90L >> 23 */
  id = 3;
  x = 90L;
  e = 0L;
  t_23();
  /* 4: 90L >> 31 */
  id = 4;
  x = 90L;
  e = 0L;
  t_31();
  /* 5: 90L >> cnt 0 */
  id = 5;
  x = 90L;
  cnt = 0;
  e = 90L;
  t_v();
  /* 6: 90L >> cnt 0 */
  id = 6;
  x = 90L;
  cnt = 0;
  e = 90L;
  t_a();
  /* 7: 90L >> cnt 1 */
  id = 7;
  x = 90L;
  cnt = 1;
  e = 45L;
  t_v();
  /* 8: 90L >> cnt 1 */
  id = 8;
  x = 90L;
  cnt = 1;
  e = 45L;
  t_a();
  /* 9: 90L >> cnt 9 */
  id = 9;
  x = 90L;
  cnt = 9;
  e = 0L;
  t_v();
  /* 10: 90L >> cnt 9 */
  id = 10;
  x = 90L;
  cnt = 9;
  e = 0L;
  t_a();
  /* 11: 90L >> cnt 31 */
  id = 11;
  x = 90L;
  cnt = 31;
  e = 0L;
  t_v();
  /* 12: 90L >> cnt 31 */
  id = 12;
  x = 90L;
  cnt = 31;
  e = 0L;
  t_a();
  /* 13: 90L >> cnt 32 */
  id = 13;
  x = 90L;
  cnt = 32;
  e = 0L;
  t_v();
  /* 14: 90L >> cnt 32 */
  id = 14;
  x = 90L;
  cnt = 32;
  e = 0L;
  t_a();
  /* 15: 90L >> cnt 40 */
  id = 15;
  x = 90L;
  cnt = 40;
  e = 0L;
  t_v();
  /* 16: 90L >> cnt 40 */
  id = 16;
  x = 90L;
  cnt = 40;
  e = 0L;
  t_a();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
