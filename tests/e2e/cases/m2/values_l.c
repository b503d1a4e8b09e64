/* comparisons of long as values, rotations (written by gencases.py) */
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
void t_lt(void) {
  r = x < y;
  check();
}
void t_ge(void) {
  r = x >= y;
  check();
}
void t_eq(void) {
  r = x == y;
  check();
}
void t_ne(void) {
  r = x != y;
  check();
}
void t_rl(void) {
  r = x;
  r = (r << 3) | (r >> 29);
  check();
}
void t_rr(void) {
  r = x;
  r = (r >> 1) | (r << 31);
  check();
}
void main(void) {
  /* 1: 0L < 1L */
  id = 1;
  x = 0L;
  y = 1L;
  e = 1;
  t_lt();
  /* 2: -1L < 1L */
  id = 2;
  x = -1L;
  y = 1L;
  e = 1;
  t_lt();
  /* 3: -2147483647L < -2L */
  id = 3;
  x = -2147483647L;
  y = -2L;
  e = 1;
  t_lt();
  /* 4: 2L < 2L */
  id = 4;
  x = 2L;
  y = 2L;
  e = 0;
  t_lt();
  /* 5: 0L >= 1L */
  id = 5;
  x = 0L;
  y = 1L;
  e = 0;
  t_ge();
  /* 6: -1L >= 1L */
  id = 6;
  x = -1L;
  y = 1L;
  e = 0;
  t_ge();
  /* 7: -2147483647L >= -2L */
  id = 7;
  x = -2147483647L;
  y = -2L;
  e = 0;
  t_ge();
  /* 8: 2L >= 2L */
  id = 8;
  x = 2L;
  y = 2L;
  e = 1;
  t_ge();
  /* 9: 0L == 1L */
  id = 9;
  x = 0L;
  y = 1L;
  e = 0;
  t_eq();
  /* 10: -1L == 1L */
  id = 10;
  x = -1L;
  y = 1L;
  e = 0;
  t_eq();
  /* 11: -2147483647L == -2L */
  id = 11;
  x = -2147483647L;
  y = -2L;
  e = 0;
  t_eq();
  /* 12: 2L == 2L */
  id = 12;
  x = 2L;
  y = 2L;
  e = 1;
  t_eq();
  /* 13: 0L != 1L */
  id = 13;
  x = 0L;
  y = 1L;
  e = 1;
  t_ne();
  /* 14: -1L != 1L */
  id = 14;
  x = -1L;
  y = 1L;
  e = 1;
  t_ne();
  /* 15: -2147483647L != -2L */
  id = 15;
  x = -2147483647L;
  y = -2L;
  e = 1;
  t_ne();
  /* 16: 2L != 2L */
  id = 16;
  x = 2L;
  y = 2L;
  e = 0;
  t_ne();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
