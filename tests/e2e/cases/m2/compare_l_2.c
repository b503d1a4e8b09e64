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
  /* 1: 1L > -1L */
  id = 1;
  x = 1L;
  y = -1L;
  e = 2;
  t_gt();
  /* 2: 0L <= 1L */
  id = 2;
  x = 0L;
  y = 1L;
  e = 2;
  t_le();
  /* 3: 1L <= 0L */
  id = 3;
  x = 1L;
  y = 0L;
  e = 1;
  t_le();
  /* 4: -1L <= -1L */
  id = 4;
  x = -1L;
  y = -1L;
  e = 2;
  t_le();
  /* 5: -1L <= 2L */
  id = 5;
  x = -1L;
  y = 2L;
  e = 2;
  t_le();
  /* 6: 127L <= 128L */
  id = 6;
  x = 127L;
  y = 128L;
  e = 2;
  t_le();
  /* 7: 305419896L <= 305419897L */
  id = 7;
  x = 305419896L;
  y = 305419897L;
  e = 2;
  t_le();
  /* 8: 305397760L <= 305332224L */
  id = 8;
  x = 305397760L;
  y = 305332224L;
  e = 1;
  t_le();
  /* 9: (long)(-2147483647L - 1) <= -2L */
  id = 9;
  x = (long)(-2147483647L - 1);
  y = -2L;
  e = 2;
  t_le();
  /* 10: -2L <= (long)(-2147483647L - 1) */
  id = 10;
  x = -2L;
  y = (long)(-2147483647L - 1);
  e = 1;
  t_le();
  /* 11: -1L <= 1L */
  id = 11;
  x = -1L;
  y = 1L;
  e = 2;
  t_le();
  /* 12: 1L <= -1L */
  id = 12;
  x = 1L;
  y = -1L;
  e = 1;
  t_le();
  /* 13: 0L == 1L */
  id = 13;
  x = 0L;
  y = 1L;
  e = 1;
  t_eq();
  /* 14: 1L == 0L */
  id = 14;
  x = 1L;
  y = 0L;
  e = 1;
  t_eq();
  /* 15: -1L == -1L */
  id = 15;
  x = -1L;
  y = -1L;
  e = 2;
  t_eq();
  /* 16: -1L == 2L */
  id = 16;
  x = -1L;
  y = 2L;
  e = 1;
  t_eq();
  /* 17: 127L == 128L */
  id = 17;
  x = 127L;
  y = 128L;
  e = 1;
  t_eq();
  /* 18: 305419896L == 305419897L */
  id = 18;
  x = 305419896L;
  y = 305419897L;
  e = 1;
  t_eq();
  /* 19: 305397760L == 305332224L */
  id = 19;
  x = 305397760L;
  y = 305332224L;
  e = 1;
  t_eq();
  /* 20: (long)(-2147483647L - 1) == -2L */
  id = 20;
  x = (long)(-2147483647L - 1);
  y = -2L;
  e = 1;
  t_eq();
  /* 21: -2L == (long)(-2147483647L - 1) */
  id = 21;
  x = -2L;
  y = (long)(-2147483647L - 1);
  e = 1;
  t_eq();
  /* 22: -1L == 1L */
  id = 22;
  x = -1L;
  y = 1L;
  e = 1;
  t_eq();
  /* 23: 1L == -1L */
  id = 23;
  x = 1L;
  y = -1L;
  e = 1;
  t_eq();
  /* 24: 0L != 1L */
  id = 24;
  x = 0L;
  y = 1L;
  e = 2;
  t_ne();
  /* 25: 1L != 0L */
  id = 25;
  x = 1L;
  y = 0L;
  e = 2;
  t_ne();
  /* 26: -1L != -1L */
  id = 26;
  x = -1L;
  y = -1L;
  e = 1;
  t_ne();
  /* 27: -1L != 2L */
  id = 27;
  x = -1L;
  y = 2L;
  e = 2;
  t_ne();
  /* 28: 127L != 128L */
  id = 28;
  x = 127L;
  y = 128L;
  e = 2;
  t_ne();
  /* 29: 305419896L != 305419897L */
  id = 29;
  x = 305419896L;
  y = 305419897L;
  e = 2;
  t_ne();
  /* 30: 305397760L != 305332224L */
  id = 30;
  x = 305397760L;
  y = 305332224L;
  e = 2;
  t_ne();
  /* 31: (long)(-2147483647L - 1) != -2L */
  id = 31;
  x = (long)(-2147483647L - 1);
  y = -2L;
  e = 2;
  t_ne();
  /* 32: -2L != (long)(-2147483647L - 1) */
  id = 32;
  x = -2L;
  y = (long)(-2147483647L - 1);
  e = 2;
  t_ne();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
