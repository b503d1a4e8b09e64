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
  if (x == -2LL)
    r |= 1;
  if (x != -2LL)
    r |= 2;
  if (x < -2LL)
    r |= 4;
  if (x >= -2LL)
    r |= 8;
  if (x > -2LL)
    r |= 16;
  if (x <= -2LL)
    r |= 32;
  check();
}
void t_1(void) {
  long long v;
  v = x;
  r = 0;
  if (v == -256LL)
    r |= 1;
  if (v != -256LL)
    r |= 2;
  if (v < -256LL)
    r |= 4;
  if (v >= -256LL)
    r |= 8;
  if (v > -256LL)
    r |= 16;
  if (v <= -256LL)
    r |= 32;
  check();
}
void t_2p(long long v) {
  r = 0;
  if (v == -300LL)
    r |= 1;
  if (v != -300LL)
    r |= 2;
  if (v < -300LL)
    r |= 4;
  if (v >= -300LL)
    r |= 8;
  if (v > -300LL)
    r |= 16;
  if (v <= -300LL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: -3LL against -2LL */
  id = 1;
  x = -3LL;
  e = 38;
  t_0();
  /* 2: -2LL against -2LL */
  id = 2;
  x = -2LL;
  e = 41;
  t_0();
  /* 3: -1LL against -2LL */
  id = 3;
  x = -1LL;
  e = 26;
  t_0();
  /* 4: -258LL against -2LL */
  id = 4;
  x = -258LL;
  e = 38;
  t_0();
  /* 5: -4294967298LL against -2LL */
  id = 5;
  x = -4294967298LL;
  e = 38;
  t_0();
  /* 6: -72057594037927938LL against -2LL */
  id = 6;
  x = -72057594037927938LL;
  e = 38;
  t_0();
  /* 7: 9223372036854775806LL against -2LL */
  id = 7;
  x = 9223372036854775806LL;
  e = 26;
  t_0();
  /* 8: 0LL against -2LL */
  id = 8;
  x = 0LL;
  e = 26;
  t_0();
  /* 9: (long long)(-9223372036854775807LL - 1) against -2LL */
  id = 9;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_0();
  /* 10: 9223372036854775807LL against -2LL */
  id = 10;
  x = 9223372036854775807LL;
  e = 26;
  t_0();
  /* 11: -257LL against -256LL */
  id = 11;
  x = -257LL;
  e = 38;
  t_1();
  /* 12: -256LL against -256LL */
  id = 12;
  x = -256LL;
  e = 41;
  t_1();
  /* 13: -255LL against -256LL */
  id = 13;
  x = -255LL;
  e = 26;
  t_1();
  /* 14: -512LL against -256LL */
  id = 14;
  x = -512LL;
  e = 38;
  t_1();
  /* 15: -4294967552LL against -256LL */
  id = 15;
  x = -4294967552LL;
  e = 38;
  t_1();
  /* 16: -72057594037928192LL against -256LL */
  id = 16;
  x = -72057594037928192LL;
  e = 38;
  t_1();
  /* 17: 9223372036854775552LL against -256LL */
  id = 17;
  x = 9223372036854775552LL;
  e = 26;
  t_1();
  /* 18: 0LL against -256LL */
  id = 18;
  x = 0LL;
  e = 26;
  t_1();
  /* 19: (long long)(-9223372036854775807LL - 1) against -256LL */
  id = 19;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_1();
  /* 20: 9223372036854775807LL against -256LL */
  id = 20;
  x = 9223372036854775807LL;
  e = 26;
  t_1();
  /* 21: -301LL against -300LL */
  id = 21;
  x = -301LL;
  e = 38;
  t_2();
  /* 22: -300LL against -300LL */
  id = 22;
  x = -300LL;
  e = 41;
  t_2();
  /* 23: -299LL against -300LL */
  id = 23;
  x = -299LL;
  e = 26;
  t_2();
  /* 24: -44LL against -300LL */
  id = 24;
  x = -44LL;
  e = 26;
  t_2();
  /* 25: -4294967596LL against -300LL */
  id = 25;
  x = -4294967596LL;
  e = 38;
  t_2();
  /* 26: -72057594037928236LL against -300LL */
  id = 26;
  x = -72057594037928236LL;
  e = 38;
  t_2();
  /* 27: 9223372036854775508LL against -300LL */
  id = 27;
  x = 9223372036854775508LL;
  e = 26;
  t_2();
  /* 28: 0LL against -300LL */
  id = 28;
  x = 0LL;
  e = 26;
  t_2();
  /* 29: (long long)(-9223372036854775807LL - 1) against -300LL */
  id = 29;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_2();
  /* 30: 9223372036854775807LL against -300LL */
  id = 30;
  x = 9223372036854775807LL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
