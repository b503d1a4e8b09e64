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
  if (x == 0LL)
    r |= 1;
  if (x != 0LL)
    r |= 2;
  if (x < 0LL)
    r |= 4;
  if (x >= 0LL)
    r |= 8;
  if (x > 0LL)
    r |= 16;
  if (x <= 0LL)
    r |= 32;
  check();
}
void t_1(void) {
  long long v;
  v = x;
  r = 0;
  if (v == 1LL)
    r |= 1;
  if (v != 1LL)
    r |= 2;
  if (v < 1LL)
    r |= 4;
  if (v >= 1LL)
    r |= 8;
  if (v > 1LL)
    r |= 16;
  if (v <= 1LL)
    r |= 32;
  check();
}
void t_2p(long long v) {
  r = 0;
  if (v == 128LL)
    r |= 1;
  if (v != 128LL)
    r |= 2;
  if (v < 128LL)
    r |= 4;
  if (v >= 128LL)
    r |= 8;
  if (v > 128LL)
    r |= 16;
  if (v <= 128LL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: -1LL against 0LL */
  id = 1;
  x = -1LL;
  e = 38;
  t_0();
  /* 2: 0LL against 0LL */
  id = 2;
  x = 0LL;
  e = 41;
  t_0();
  /* 3: 1LL against 0LL */
  id = 3;
  x = 1LL;
  e = 26;
  t_0();
  /* 4: 256LL against 0LL */
  id = 4;
  x = 256LL;
  e = 26;
  t_0();
  /* 5: 4294967296LL against 0LL */
  id = 5;
  x = 4294967296LL;
  e = 26;
  t_0();
  /* 6: 72057594037927936LL against 0LL */
  id = 6;
  x = 72057594037927936LL;
  e = 26;
  t_0();
  /* 7: (long long)(-9223372036854775807LL - 1) against 0LL */
  id = 7;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_0();
  /* 8: 9223372036854775807LL against 0LL */
  id = 8;
  x = 9223372036854775807LL;
  e = 26;
  t_0();
  /* 9: 0LL against 1LL */
  id = 9;
  x = 0LL;
  e = 38;
  t_1();
  /* 10: 1LL against 1LL */
  id = 10;
  x = 1LL;
  e = 41;
  t_1();
  /* 11: 2LL against 1LL */
  id = 11;
  x = 2LL;
  e = 26;
  t_1();
  /* 12: 257LL against 1LL */
  id = 12;
  x = 257LL;
  e = 26;
  t_1();
  /* 13: 4294967297LL against 1LL */
  id = 13;
  x = 4294967297LL;
  e = 26;
  t_1();
  /* 14: 72057594037927937LL against 1LL */
  id = 14;
  x = 72057594037927937LL;
  e = 26;
  t_1();
  /* 15: -9223372036854775807LL against 1LL */
  id = 15;
  x = -9223372036854775807LL;
  e = 38;
  t_1();
  /* 16: (long long)(-9223372036854775807LL - 1) against 1LL */
  id = 16;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_1();
  /* 17: 9223372036854775807LL against 1LL */
  id = 17;
  x = 9223372036854775807LL;
  e = 26;
  t_1();
  /* 18: 127LL against 128LL */
  id = 18;
  x = 127LL;
  e = 38;
  t_2();
  /* 19: 128LL against 128LL */
  id = 19;
  x = 128LL;
  e = 41;
  t_2();
  /* 20: 129LL against 128LL */
  id = 20;
  x = 129LL;
  e = 26;
  t_2();
  /* 21: 384LL against 128LL */
  id = 21;
  x = 384LL;
  e = 26;
  t_2();
  /* 22: 4294967424LL against 128LL */
  id = 22;
  x = 4294967424LL;
  e = 26;
  t_2();
  /* 23: 72057594037928064LL against 128LL */
  id = 23;
  x = 72057594037928064LL;
  e = 26;
  t_2();
  /* 24: -9223372036854775680LL against 128LL */
  id = 24;
  x = -9223372036854775680LL;
  e = 38;
  t_2();
  /* 25: 0LL against 128LL */
  id = 25;
  x = 0LL;
  e = 38;
  t_2();
  /* 26: (long long)(-9223372036854775807LL - 1) against 128LL */
  id = 26;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_2();
  /* 27: 9223372036854775807LL against 128LL */
  id = 27;
  x = 9223372036854775807LL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
