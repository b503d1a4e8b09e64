/* compares of long long with constants (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
long long x, y;
unsigned char r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* OPTIONS qvgen: -MKORMID */
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_0(void) {
  r = 0;
  if (x == -65536LL)
    r |= 1;
  if (x != -65536LL)
    r |= 2;
  if (x < -65536LL)
    r |= 4;
  if (x >= -65536LL)
    r |= 8;
  if (x > -65536LL)
    r |= 16;
  if (x <= -65536LL)
    r |= 32;
  check();
}
void t_1(void) {
  long long v;
  v = x;
  r = 0;
  if (v == -9223372036854775807LL)
    r |= 1;
  if (v != -9223372036854775807LL)
    r |= 2;
  if (v < -9223372036854775807LL)
    r |= 4;
  if (v >= -9223372036854775807LL)
    r |= 8;
  if (v > -9223372036854775807LL)
    r |= 16;
  if (v <= -9223372036854775807LL)
    r |= 32;
  check();
}
void main(void) {
  /* 1: -65537LL against -65536LL */
  id = 1;
  x = -65537LL;
  e = 38;
  t_0();
  /* 2: -65536LL against -65536LL */
  id = 2;
  x = -65536LL;
  e = 41;
  t_0();
  /* 3: -65535LL against -65536LL */
  id = 3;
  x = -65535LL;
  e = 26;
  t_0();
  /* 4: -65280LL against -65536LL */
  id = 4;
  x = -65280LL;
  e = 26;
  t_0();
  /* 5: -4295032832LL against -65536LL */
  id = 5;
  x = -4295032832LL;
  e = 38;
  t_0();
  /* 6: -72057594037993472LL against -65536LL */
  id = 6;
  x = -72057594037993472LL;
  e = 38;
  t_0();
  /* 7: 9223372036854710272LL against -65536LL */
  id = 7;
  x = 9223372036854710272LL;
  e = 26;
  t_0();
  /* 8: 0LL against -65536LL */
  id = 8;
  x = 0LL;
  e = 26;
  t_0();
  /* 9: (long long)(-9223372036854775807LL - 1) against -65536LL */
  id = 9;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_0();
  /* 10: 9223372036854775807LL against -65536LL */
  id = 10;
  x = 9223372036854775807LL;
  e = 26;
  t_0();
  /* 11: (long long)(-9223372036854775807LL - 1) against -9223372036854775807LL */
  id = 11;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_1();
  /* 12: -9223372036854775807LL against -9223372036854775807LL */
  id = 12;
  x = -9223372036854775807LL;
  e = 41;
  t_1();
  /* 13: -9223372036854775806LL against -9223372036854775807LL */
  id = 13;
  x = -9223372036854775806LL;
  e = 26;
  t_1();
  /* 14: -9223372036854775551LL against -9223372036854775807LL */
  id = 14;
  x = -9223372036854775551LL;
  e = 26;
  t_1();
  /* 15: -9223372032559808511LL against -9223372036854775807LL */
  id = 15;
  x = -9223372032559808511LL;
  e = 26;
  t_1();
  /* 16: -9151314442816847871LL against -9223372036854775807LL */
  id = 16;
  x = -9151314442816847871LL;
  e = 26;
  t_1();
  /* 17: 1LL against -9223372036854775807LL */
  id = 17;
  x = 1LL;
  e = 26;
  t_1();
  /* 18: 0LL against -9223372036854775807LL */
  id = 18;
  x = 0LL;
  e = 26;
  t_1();
  /* 19: 9223372036854775807LL against -9223372036854775807LL */
  id = 19;
  x = 9223372036854775807LL;
  e = 26;
  t_1();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
