/* shifts << of long (written by gencases.py) */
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
  r = x << 0;
  check();
}
void t_1(void) {
  r = x << 1;
  check();
}
void t_7(void) {
  r = x << 7;
  check();
}
void t_8(void) {
  r = x << 8;
  check();
}
void t_15(void) {
  r = x << 15;
  check();
}
void t_16(void) {
  r = x << 16;
  check();
}
void t_23(void) {
  r = x << 23;
  check();
}
void t_31(void) {
  r = x << 31;
  check();
}
void t_v(void) {
  r = x << cnt;
  check();
}
void t_a(void) {
  r = x;
  r <<= cnt;
  check();
}
void main(void) {
  /* 1: -2147483647L << cnt 32 */
  id = 1;
  x = -2147483647L;
  cnt = 32;
  e = 0L;
  t_v();
  /* 2: -2147483647L << cnt 32 */
  id = 2;
  x = -2147483647L;
  cnt = 32;
  e = 0L;
  t_a();
  /* 3: -2147483647L << cnt 40 */
  id = 3;
  x = -2147483647L;
  cnt = 40;
  e = 0L;
  t_v();
  /* 4: -2147483647L << cnt 40 */
  id = 4;
  x = -2147483647L;
  cnt = 40;
  e = 0L;
  t_a();
  /* 5: 305419896L << 0 */
  id = 5;
  x = 305419896L;
  e = 305419896L;
  t_0();
  /* 6: 305419896L << 1 */
  id = 6;
  x = 305419896L;
  e = 610839792L;
  t_1();
  /* 7: 305419896L << cnt 0 */
  id = 7;
  x = 305419896L;
  cnt = 0;
  e = 305419896L;
  t_v();
  /* 8: 305419896L << cnt 0 */
  id = 8;
  x = 305419896L;
  cnt = 0;
  e = 305419896L;
  t_a();
  /* 9: 305419896L << cnt 1 */
  id = 9;
  x = 305419896L;
  cnt = 1;
  e = 610839792L;
  t_v();
  /* 10: 305419896L << cnt 1 */
  id = 10;
  x = 305419896L;
  cnt = 1;
  e = 610839792L;
  t_a();
  /* 11: 305419896L << cnt 32 */
  id = 11;
  x = 305419896L;
  cnt = 32;
  e = 0L;
  t_v();
  /* 12: 305419896L << cnt 32 */
  id = 12;
  x = 305419896L;
  cnt = 32;
  e = 0L;
  t_a();
  /* 13: 305419896L << cnt 40 */
  id = 13;
  x = 305419896L;
  cnt = 40;
  e = 0L;
  t_v();
  /* 14: 305419896L << cnt 40 */
  id = 14;
  x = 305419896L;
  cnt = 40;
  e = 0L;
  t_a();
  /* 15: -1L << cnt 32 */
  id = 15;
  x = -1L;
  cnt = 32;
  e = 0L;
  t_v();
  /* 16: -1L << cnt 32 */
  id = 16;
  x = -1L;
  cnt = 32;
  e = 0L;
  t_a();
  /* 17: -1L << cnt 40 */
  id = 17;
  x = -1L;
  cnt = 40;
  e = 0L;
  t_v();
  /* 18: -1L << cnt 40 */
  id = 18;
  x = -1L;
  cnt = 40;
  e = 0L;
  t_a();
  /* 19: 90L << 0 */
  id = 19;
  x = 90L;
  e = 90L;
  t_0();
  /* 20: 90L << 1 */
  id = 20;
  x = 90L;
  e = 180L;
  t_1();
  /* 21: 90L << 7 */
  id = 21;
  x = 90L;
  e = 11520L;
  t_7();
  /* 22: 90L << 8 */
  id = 22;
  x = 90L;
  e = 23040L;
  t_8();
  /* 23: 90L << 15 */
  id = 23;
  x = 90L;
  e = 2949120L;
  t_15();
  /* 24: 90L << 16 */
  id = 24;
  x = 90L;
  e = 5898240L;
  t_16();
  /* 25: 90L << 23 */
  id = 25;
  x = 90L;
  e = 754974720L;
  t_23();
  /* 26: 90L << cnt 0 */
  id = 26;
  x = 90L;
  cnt = 0;
  e = 90L;
  t_v();
  /* 27: 90L << cnt 0 */
  id = 27;
  x = 90L;
  cnt = 0;
  e = 90L;
  t_a();
  /* 28: 90L << cnt 1 */
  id = 28;
  x = 90L;
  cnt = 1;
  e = 180L;
  t_v();
  /* 29: 90L << cnt 1 */
  id = 29;
  x = 90L;
  cnt = 1;
  e = 180L;
  t_a();
  /* 30: 90L << cnt 9 */
  id = 30;
  x = 90L;
  cnt = 9;
  e = 46080L;
  t_v();
  /* 31: 90L << cnt 9 */
  id = 31;
  x = 90L;
  cnt = 9;
  e = 46080L;
  t_a();
  /* 32: 90L << cnt 32 */
  id = 32;
  x = 90L;
  cnt = 32;
  e = 0L;
  t_v();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
