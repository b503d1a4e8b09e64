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
  if (x == 255LL)
    r |= 1;
  if (x != 255LL)
    r |= 2;
  if (x < 255LL)
    r |= 4;
  if (x >= 255LL)
    r |= 8;
  if (x > 255LL)
    r |= 16;
  if (x <= 255LL)
    r |= 32;
  check();
}
void t_1(void) {
  long long v;
  v = x;
  r = 0;
  if (v == 256LL)
    r |= 1;
  if (v != 256LL)
    r |= 2;
  if (v < 256LL)
    r |= 4;
  if (v >= 256LL)
    r |= 8;
  if (v > 256LL)
    r |= 16;
  if (v <= 256LL)
    r |= 32;
  check();
}
void t_2p(long long v) {
  r = 0;
  if (v == 511LL)
    r |= 1;
  if (v != 511LL)
    r |= 2;
  if (v < 511LL)
    r |= 4;
  if (v >= 511LL)
    r |= 8;
  if (v > 511LL)
    r |= 16;
  if (v <= 511LL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: 254LL against 255LL */
  id = 1;
  x = 254LL;
  e = 38;
  t_0();
  /* 2: 255LL against 255LL */
  id = 2;
  x = 255LL;
  e = 41;
  t_0();
  /* 3: 256LL against 255LL */
  id = 3;
  x = 256LL;
  e = 26;
  t_0();
  /* 4: 511LL against 255LL */
  id = 4;
  x = 511LL;
  e = 26;
  t_0();
  /* 5: 4294967551LL against 255LL */
  id = 5;
  x = 4294967551LL;
  e = 26;
  t_0();
  /* 6: 72057594037928191LL against 255LL */
  id = 6;
  x = 72057594037928191LL;
  e = 26;
  t_0();
  /* 7: -9223372036854775553LL against 255LL */
  id = 7;
  x = -9223372036854775553LL;
  e = 38;
  t_0();
  /* 8: 0LL against 255LL */
  id = 8;
  x = 0LL;
  e = 38;
  t_0();
  /* 9: (long long)(-9223372036854775807LL - 1) against 255LL */
  id = 9;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_0();
  /* 10: 9223372036854775807LL against 255LL */
  id = 10;
  x = 9223372036854775807LL;
  e = 26;
  t_0();
  /* 11: 255LL against 256LL */
  id = 11;
  x = 255LL;
  e = 38;
  t_1();
  /* 12: 256LL against 256LL */
  id = 12;
  x = 256LL;
  e = 41;
  t_1();
  /* 13: 257LL against 256LL */
  id = 13;
  x = 257LL;
  e = 26;
  t_1();
  /* 14: 0LL against 256LL */
  id = 14;
  x = 0LL;
  e = 38;
  t_1();
  /* 15: 4294967552LL against 256LL */
  id = 15;
  x = 4294967552LL;
  e = 26;
  t_1();
  /* 16: 72057594037928192LL against 256LL */
  id = 16;
  x = 72057594037928192LL;
  e = 26;
  t_1();
  /* 17: -9223372036854775552LL against 256LL */
  id = 17;
  x = -9223372036854775552LL;
  e = 38;
  t_1();
  /* 18: (long long)(-9223372036854775807LL - 1) against 256LL */
  id = 18;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_1();
  /* 19: 9223372036854775807LL against 256LL */
  id = 19;
  x = 9223372036854775807LL;
  e = 26;
  t_1();
  /* 20: 510LL against 511LL */
  id = 20;
  x = 510LL;
  e = 38;
  t_2();
  /* 21: 511LL against 511LL */
  id = 21;
  x = 511LL;
  e = 41;
  t_2();
  /* 22: 512LL against 511LL */
  id = 22;
  x = 512LL;
  e = 26;
  t_2();
  /* 23: 255LL against 511LL */
  id = 23;
  x = 255LL;
  e = 38;
  t_2();
  /* 24: 4294967807LL against 511LL */
  id = 24;
  x = 4294967807LL;
  e = 26;
  t_2();
  /* 25: 72057594037928447LL against 511LL */
  id = 25;
  x = 72057594037928447LL;
  e = 26;
  t_2();
  /* 26: -9223372036854775297LL against 511LL */
  id = 26;
  x = -9223372036854775297LL;
  e = 38;
  t_2();
  /* 27: 0LL against 511LL */
  id = 27;
  x = 0LL;
  e = 38;
  t_2();
  /* 28: (long long)(-9223372036854775807LL - 1) against 511LL */
  id = 28;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_2();
  /* 29: 9223372036854775807LL against 511LL */
  id = 29;
  x = 9223372036854775807LL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
