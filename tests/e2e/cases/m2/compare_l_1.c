/* compares of long in branches (written by gencases.py) */
long x, y;
unsigned char r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_lt(void) {
  r = 1;
  if (x < y)
    r = 2;
  check();
}
void t_ge(void) {
  r = 1;
  if (x >= y)
    r = 2;
  check();
}
void t_gt(void) {
  r = 1;
  if (x > y)
    r = 2;
  check();
}
void t_le(void) {
  r = 1;
  if (x <= y)
    r = 2;
  check();
}
void t_eq(void) {
  r = 1;
  if (x == y)
    r = 2;
  check();
}
void t_ne(void) {
  r = 1;
  if (x != y)
    r = 2;
  check();
}
void t_z(void) {
  r = 1;
  if (x == 0)
    r = 2;
  check();
}
void t_k(void) {
  r = 1;
  if (x < 0x10000L)
    r = 2;
  check();
}
void main(void) {
  /* 1: 0L < 1L */
  id = 1;
  x = 0L;
  y = 1L;
  e = 2;
  t_lt();
  /* 2: 1L < 0L */
  id = 2;
  x = 1L;
  y = 0L;
  e = 1;
  t_lt();
  /* 3: -1L < -1L */
  id = 3;
  x = -1L;
  y = -1L;
  e = 1;
  t_lt();
  /* 4: -1L < 2L */
  id = 4;
  x = -1L;
  y = 2L;
  e = 2;
  t_lt();
  /* 5: 127L < 128L */
  id = 5;
  x = 127L;
  y = 128L;
  e = 2;
  t_lt();
  /* 6: 305419896L < 305419897L */
  id = 6;
  x = 305419896L;
  y = 305419897L;
  e = 2;
  t_lt();
  /* 7: 305397760L < 305332224L */
  id = 7;
  x = 305397760L;
  y = 305332224L;
  e = 1;
  t_lt();
  /* 8: (long)(-2147483647L - 1) < -2L */
  id = 8;
  x = (long)(-2147483647L - 1);
  y = -2L;
  e = 2;
  t_lt();
  /* 9: -2L < (long)(-2147483647L - 1) */
  id = 9;
  x = -2L;
  y = (long)(-2147483647L - 1);
  e = 1;
  t_lt();
  /* 10: -1L < 1L */
  id = 10;
  x = -1L;
  y = 1L;
  e = 2;
  t_lt();
  /* 11: 1L < -1L */
  id = 11;
  x = 1L;
  y = -1L;
  e = 1;
  t_lt();
  /* 12: 0L >= 1L */
  id = 12;
  x = 0L;
  y = 1L;
  e = 1;
  t_ge();
  /* 13: 1L >= 0L */
  id = 13;
  x = 1L;
  y = 0L;
  e = 2;
  t_ge();
  /* 14: -1L >= -1L */
  id = 14;
  x = -1L;
  y = -1L;
  e = 2;
  t_ge();
  /* 15: -1L >= 2L */
  id = 15;
  x = -1L;
  y = 2L;
  e = 1;
  t_ge();
  /* 16: 127L >= 128L */
  id = 16;
  x = 127L;
  y = 128L;
  e = 1;
  t_ge();
  /* 17: 305419896L >= 305419897L */
  id = 17;
  x = 305419896L;
  y = 305419897L;
  e = 1;
  t_ge();
  /* 18: 305397760L >= 305332224L */
  id = 18;
  x = 305397760L;
  y = 305332224L;
  e = 2;
  t_ge();
  /* 19: (long)(-2147483647L - 1) >= -2L */
  id = 19;
  x = (long)(-2147483647L - 1);
  y = -2L;
  e = 1;
  t_ge();
  /* 20: -2L >= (long)(-2147483647L - 1) */
  id = 20;
  x = -2L;
  y = (long)(-2147483647L - 1);
  e = 2;
  t_ge();
  /* 21: -1L >= 1L */
  id = 21;
  x = -1L;
  y = 1L;
  e = 1;
  t_ge();
  /* 22: 1L >= -1L */
  id = 22;
  x = 1L;
  y = -1L;
  e = 2;
  t_ge();
  /* 23: 0L > 1L */
  id = 23;
  x = 0L;
  y = 1L;
  e = 1;
  t_gt();
  /* 24: 1L > 0L */
  id = 24;
  x = 1L;
  y = 0L;
  e = 2;
  t_gt();
  /* 25: -1L > -1L */
  id = 25;
  x = -1L;
  y = -1L;
  e = 1;
  t_gt();
  /* 26: -1L > 2L */
  id = 26;
  x = -1L;
  y = 2L;
  e = 1;
  t_gt();
  /* 27: 127L > 128L */
  id = 27;
  x = 127L;
  y = 128L;
  e = 1;
  t_gt();
  /* 28: 305419896L > 305419897L */
  id = 28;
  x = 305419896L;
  y = 305419897L;
  e = 1;
  t_gt();
  /* 29: 305397760L > 305332224L */
  id = 29;
  x = 305397760L;
  y = 305332224L;
  e = 2;
  t_gt();
  /* 30: (long)(-2147483647L - 1) > -2L */
  id = 30;
  x = (long)(-2147483647L - 1);
  y = -2L;
  e = 1;
  t_gt();
  /* 31: -2L > (long)(-2147483647L - 1) */
  id = 31;
  x = -2L;
  y = (long)(-2147483647L - 1);
  e = 2;
  t_gt();
  /* 32: -1L > 1L */
  id = 32;
  x = -1L;
  y = 1L;
  e = 1;
  t_gt();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
