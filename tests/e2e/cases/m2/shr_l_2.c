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
  /* 1: 305419896L >> cnt 9 */
  id = 1;
  x = 305419896L;
  cnt = 9;
  e = 596523L;
  t_v();
  /* 2: 305419896L >> cnt 9 */
  id = 2;
  x = 305419896L;
  cnt = 9;
  e = 596523L;
  t_a();
  /* 3: 305419896L >> cnt 31 */
  id = 3;
  x = 305419896L;
  cnt = 31;
  e = 0L;
  t_v();
  /* 4: 305419896L >> cnt 31 */
  id = 4;
  x = 305419896L;
  cnt = 31;
  e = 0L;
  t_a();
  /* 5: 305419896L >> cnt 32 */
  id = 5;
  x = 305419896L;
  cnt = 32;
  e = 0L;
  t_v();
  /* 6: 305419896L >> cnt 32 */
  id = 6;
  x = 305419896L;
  cnt = 32;
  e = 0L;
  t_a();
  /* 7: 305419896L >> cnt 40 */
  id = 7;
  x = 305419896L;
  cnt = 40;
  e = 0L;
  t_v();
  /* 8: 305419896L >> cnt 40 */
  id = 8;
  x = 305419896L;
  cnt = 40;
  e = 0L;
  t_a();
  /* 9: -1L >> 0 */
  id = 9;
  x = -1L;
  e = -1L;
  t_0();
  /* 10: -1L >> 1 */
  id = 10;
  x = -1L;
  e = -1L;
  t_1();
  /* 11: -1L >> 7 */
  id = 11;
  x = -1L;
  e = -1L;
  t_7();
  /* 12: -1L >> 8 */
  id = 12;
  x = -1L;
  e = -1L;
  t_8();
  /* 13: -1L >> 15 */
  id = 13;
  x = -1L;
  e = -1L;
  t_15();
  /* 14: -1L >> 16 */
  id = 14;
  x = -1L;
  e = -1L;
  t_16();
  /* 15: -1L >> 23 */
  id = 15;
  x = -1L;
  e = -1L;
  t_23();
  /* 16: -1L >> 31 */
  id = 16;
  x = -1L;
  e = -1L;
  t_31();
  /* 17: -1L >> cnt 0 */
  id = 17;
  x = -1L;
  cnt = 0;
  e = -1L;
  t_v();
  /* 18: -1L >> cnt 0 */
  id = 18;
  x = -1L;
  cnt = 0;
  e = -1L;
  t_a();
  /* 19: -1L >> cnt 1 */
  id = 19;
  x = -1L;
  cnt = 1;
  e = -1L;
  t_v();
  /* 20: -1L >> cnt 1 */
  id = 20;
  x = -1L;
  cnt = 1;
  e = -1L;
  t_a();
  /* 21: -1L >> cnt 9 */
  id = 21;
  x = -1L;
  cnt = 9;
  e = -1L;
  t_v();
  /* 22: -1L >> cnt 9 */
  id = 22;
  x = -1L;
  cnt = 9;
  e = -1L;
  t_a();
  /* 23: -1L >> cnt 31 */
  id = 23;
  x = -1L;
  cnt = 31;
  e = -1L;
  t_v();
  /* 24: -1L >> cnt 31 */
  id = 24;
  x = -1L;
  cnt = 31;
  e = -1L;
  t_a();
  /* 25: -1L >> cnt 32 */
  id = 25;
  x = -1L;
  cnt = 32;
  e = -1L;
  t_v();
  /* 26: -1L >> cnt 32 */
  id = 26;
  x = -1L;
  cnt = 32;
  e = -1L;
  t_a();
  /* 27: -1L >> cnt 40 */
  id = 27;
  x = -1L;
  cnt = 40;
  e = -1L;
  t_v();
  /* 28: -1L >> cnt 40 */
  id = 28;
  x = -1L;
  cnt = 40;
  e = -1L;
  t_a();
  /* 29: 90L >> 0 */
  id = 29;
  x = 90L;
  e = 90L;
  t_0();
  /* 30: 90L >> 1 */
  id = 30;
  x = 90L;
  e = 45L;
  t_1();
  /* 31: 90L >> 7 */
  id = 31;
  x = 90L;
  e = 0L;
  t_7();
  /* 32: 90L >> 8 */
  id = 32;
  x = 90L;
  e = 0L;
  t_8();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
