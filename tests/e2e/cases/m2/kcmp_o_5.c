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
  if (x == -1LL)
    r |= 1;
  if (x != -1LL)
    r |= 2;
  if (x < -1LL)
    r |= 4;
  if (x >= -1LL)
    r |= 8;
  if (x > -1LL)
    r |= 16;
  if (x <= -1LL)
    r |= 32;
  check();
}
void t_1(void) {
  long long v;
  v = x;
  r = 0;
  if (v == 1297036692682702848LL)
    r |= 1;
  if (v != 1297036692682702848LL)
    r |= 2;
  if (v < 1297036692682702848LL)
    r |= 4;
  if (v >= 1297036692682702848LL)
    r |= 8;
  if (v > 1297036692682702848LL)
    r |= 16;
  if (v <= 1297036692682702848LL)
    r |= 32;
  check();
}
void t_2p(long long v) {
  r = 0;
  if (v == 16711935LL)
    r |= 1;
  if (v != 16711935LL)
    r |= 2;
  if (v < 16711935LL)
    r |= 4;
  if (v >= 16711935LL)
    r |= 8;
  if (v > 16711935LL)
    r |= 16;
  if (v <= 16711935LL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: -2LL against -1LL */
  id = 1;
  x = -2LL;
  e = 38;
  t_0();
  /* 2: -1LL against -1LL */
  id = 2;
  x = -1LL;
  e = 41;
  t_0();
  /* 3: 0LL against -1LL */
  id = 3;
  x = 0LL;
  e = 26;
  t_0();
  /* 4: -257LL against -1LL */
  id = 4;
  x = -257LL;
  e = 38;
  t_0();
  /* 5: -4294967297LL against -1LL */
  id = 5;
  x = -4294967297LL;
  e = 38;
  t_0();
  /* 6: -72057594037927937LL against -1LL */
  id = 6;
  x = -72057594037927937LL;
  e = 38;
  t_0();
  /* 7: 9223372036854775807LL against -1LL */
  id = 7;
  x = 9223372036854775807LL;
  e = 26;
  t_0();
  /* 8: (long long)(-9223372036854775807LL - 1) against -1LL */
  id = 8;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_0();
  /* 9: 1297036692682702847LL against 1297036692682702848LL */
  id = 9;
  x = 1297036692682702847LL;
  e = 38;
  t_1();
  /* 10: 1297036692682702848LL against 1297036692682702848LL */
  id = 10;
  x = 1297036692682702848LL;
  e = 41;
  t_1();
  /* 11: 1297036692682702849LL against 1297036692682702848LL */
  id = 11;
  x = 1297036692682702849LL;
  e = 26;
  t_1();
  /* 12: 1297036692682703104LL against 1297036692682702848LL */
  id = 12;
  x = 1297036692682703104LL;
  e = 26;
  t_1();
  /* 13: 1297036696977670144LL against 1297036692682702848LL */
  id = 13;
  x = 1297036696977670144LL;
  e = 26;
  t_1();
  /* 14: 1369094286720630784LL against 1297036692682702848LL */
  id = 14;
  x = 1369094286720630784LL;
  e = 26;
  t_1();
  /* 15: -7926335344172072960LL against 1297036692682702848LL */
  id = 15;
  x = -7926335344172072960LL;
  e = 38;
  t_1();
  /* 16: 0LL against 1297036692682702848LL */
  id = 16;
  x = 0LL;
  e = 38;
  t_1();
  /* 17: (long long)(-9223372036854775807LL - 1) against 1297036692682702848LL */
  id = 17;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_1();
  /* 18: 9223372036854775807LL against 1297036692682702848LL */
  id = 18;
  x = 9223372036854775807LL;
  e = 26;
  t_1();
  /* 19: 16711934LL against 16711935LL */
  id = 19;
  x = 16711934LL;
  e = 38;
  t_2();
  /* 20: 16711935LL against 16711935LL */
  id = 20;
  x = 16711935LL;
  e = 41;
  t_2();
  /* 21: 16711936LL against 16711935LL */
  id = 21;
  x = 16711936LL;
  e = 26;
  t_2();
  /* 22: 16712191LL against 16711935LL */
  id = 22;
  x = 16712191LL;
  e = 26;
  t_2();
  /* 23: 4311679231LL against 16711935LL */
  id = 23;
  x = 4311679231LL;
  e = 26;
  t_2();
  /* 24: 72057594054639871LL against 16711935LL */
  id = 24;
  x = 72057594054639871LL;
  e = 26;
  t_2();
  /* 25: -9223372036838063873LL against 16711935LL */
  id = 25;
  x = -9223372036838063873LL;
  e = 38;
  t_2();
  /* 26: 0LL against 16711935LL */
  id = 26;
  x = 0LL;
  e = 38;
  t_2();
  /* 27: (long long)(-9223372036854775807LL - 1) against 16711935LL */
  id = 27;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_2();
  /* 28: 9223372036854775807LL against 16711935LL */
  id = 28;
  x = 9223372036854775807LL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
