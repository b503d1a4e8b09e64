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
  if (x == 72057594037927936LL)
    r |= 1;
  if (x != 72057594037927936LL)
    r |= 2;
  if (x < 72057594037927936LL)
    r |= 4;
  if (x >= 72057594037927936LL)
    r |= 8;
  if (x > 72057594037927936LL)
    r |= 16;
  if (x <= 72057594037927936LL)
    r |= 32;
  check();
}
void t_1(void) {
  long long v;
  v = x;
  r = 0;
  if (v == 16777215LL)
    r |= 1;
  if (v != 16777215LL)
    r |= 2;
  if (v < 16777215LL)
    r |= 4;
  if (v >= 16777215LL)
    r |= 8;
  if (v > 16777215LL)
    r |= 16;
  if (v <= 16777215LL)
    r |= 32;
  check();
}
void t_2p(long long v) {
  r = 0;
  if (v == 4294967295LL)
    r |= 1;
  if (v != 4294967295LL)
    r |= 2;
  if (v < 4294967295LL)
    r |= 4;
  if (v >= 4294967295LL)
    r |= 8;
  if (v > 4294967295LL)
    r |= 16;
  if (v <= 4294967295LL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: 72057594037927935LL against 72057594037927936LL */
  id = 1;
  x = 72057594037927935LL;
  e = 38;
  t_0();
  /* 2: 72057594037927936LL against 72057594037927936LL */
  id = 2;
  x = 72057594037927936LL;
  e = 41;
  t_0();
  /* 3: 72057594037927937LL against 72057594037927936LL */
  id = 3;
  x = 72057594037927937LL;
  e = 26;
  t_0();
  /* 4: 72057594037928192LL against 72057594037927936LL */
  id = 4;
  x = 72057594037928192LL;
  e = 26;
  t_0();
  /* 5: 72057598332895232LL against 72057594037927936LL */
  id = 5;
  x = 72057598332895232LL;
  e = 26;
  t_0();
  /* 6: 0LL against 72057594037927936LL */
  id = 6;
  x = 0LL;
  e = 38;
  t_0();
  /* 7: -9151314442816847872LL against 72057594037927936LL */
  id = 7;
  x = -9151314442816847872LL;
  e = 38;
  t_0();
  /* 8: (long long)(-9223372036854775807LL - 1) against 72057594037927936LL */
  id = 8;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_0();
  /* 9: 9223372036854775807LL against 72057594037927936LL */
  id = 9;
  x = 9223372036854775807LL;
  e = 26;
  t_0();
  /* 10: 16777214LL against 16777215LL */
  id = 10;
  x = 16777214LL;
  e = 38;
  t_1();
  /* 11: 16777215LL against 16777215LL */
  id = 11;
  x = 16777215LL;
  e = 41;
  t_1();
  /* 12: 16777216LL against 16777215LL */
  id = 12;
  x = 16777216LL;
  e = 26;
  t_1();
  /* 13: 16776959LL against 16777215LL */
  id = 13;
  x = 16776959LL;
  e = 38;
  t_1();
  /* 14: 4311744511LL against 16777215LL */
  id = 14;
  x = 4311744511LL;
  e = 26;
  t_1();
  /* 15: 72057594054705151LL against 16777215LL */
  id = 15;
  x = 72057594054705151LL;
  e = 26;
  t_1();
  /* 16: -9223372036837998593LL against 16777215LL */
  id = 16;
  x = -9223372036837998593LL;
  e = 38;
  t_1();
  /* 17: 0LL against 16777215LL */
  id = 17;
  x = 0LL;
  e = 38;
  t_1();
  /* 18: (long long)(-9223372036854775807LL - 1) against 16777215LL */
  id = 18;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_1();
  /* 19: 9223372036854775807LL against 16777215LL */
  id = 19;
  x = 9223372036854775807LL;
  e = 26;
  t_1();
  /* 20: 4294967294LL against 4294967295LL */
  id = 20;
  x = 4294967294LL;
  e = 38;
  t_2();
  /* 21: 4294967295LL against 4294967295LL */
  id = 21;
  x = 4294967295LL;
  e = 41;
  t_2();
  /* 22: 4294967296LL against 4294967295LL */
  id = 22;
  x = 4294967296LL;
  e = 26;
  t_2();
  /* 23: 4294967039LL against 4294967295LL */
  id = 23;
  x = 4294967039LL;
  e = 38;
  t_2();
  /* 24: 8589934591LL against 4294967295LL */
  id = 24;
  x = 8589934591LL;
  e = 26;
  t_2();
  /* 25: 72057598332895231LL against 4294967295LL */
  id = 25;
  x = 72057598332895231LL;
  e = 26;
  t_2();
  /* 26: -9223372032559808513LL against 4294967295LL */
  id = 26;
  x = -9223372032559808513LL;
  e = 38;
  t_2();
  /* 27: 0LL against 4294967295LL */
  id = 27;
  x = 0LL;
  e = 38;
  t_2();
  /* 28: (long long)(-9223372036854775807LL - 1) against 4294967295LL */
  id = 28;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_2();
  /* 29: 9223372036854775807LL against 4294967295LL */
  id = 29;
  x = 9223372036854775807LL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
