/* compares of long with constants (written by gencases.py) */
long x, y;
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
  if (x == 16711935L)
    r |= 1;
  if (x != 16711935L)
    r |= 2;
  if (x < 16711935L)
    r |= 4;
  if (x >= 16711935L)
    r |= 8;
  if (x > 16711935L)
    r |= 16;
  if (x <= 16711935L)
    r |= 32;
  check();
}
void t_1(void) {
  long v;
  v = x;
  r = 0;
  if (v == (long)(-2147483647L - 1))
    r |= 1;
  if (v != (long)(-2147483647L - 1))
    r |= 2;
  if (v < (long)(-2147483647L - 1))
    r |= 4;
  if (v >= (long)(-2147483647L - 1))
    r |= 8;
  if (v > (long)(-2147483647L - 1))
    r |= 16;
  if (v <= (long)(-2147483647L - 1))
    r |= 32;
  check();
}
void t_2p(long v) {
  r = 0;
  if (v == 2147483647L)
    r |= 1;
  if (v != 2147483647L)
    r |= 2;
  if (v < 2147483647L)
    r |= 4;
  if (v >= 2147483647L)
    r |= 8;
  if (v > 2147483647L)
    r |= 16;
  if (v <= 2147483647L)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == -2L)
    r |= 1;
  if (x != -2L)
    r |= 2;
  if (x < -2L)
    r |= 4;
  if (x >= -2L)
    r |= 8;
  if (x > -2L)
    r |= 16;
  if (x <= -2L)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 16711934L against 16711935L */
  id = 1;
  x = 16711934L;
  e = 38;
  t_0();
  /* 2: 16711935L against 16711935L */
  id = 2;
  x = 16711935L;
  e = 41;
  t_0();
  /* 3: 16711936L against 16711935L */
  id = 3;
  x = 16711936L;
  e = 26;
  t_0();
  /* 4: 16712191L against 16711935L */
  id = 4;
  x = 16712191L;
  e = 26;
  t_0();
  /* 5: 16646399L against 16711935L */
  id = 5;
  x = 16646399L;
  e = 38;
  t_0();
  /* 6: 33489151L against 16711935L */
  id = 6;
  x = 33489151L;
  e = 26;
  t_0();
  /* 7: -2130771713L against 16711935L */
  id = 7;
  x = -2130771713L;
  e = 38;
  t_0();
  /* 8: 0L against 16711935L */
  id = 8;
  x = 0L;
  e = 38;
  t_0();
  /* 9: (long)(-2147483647L - 1) against 16711935L */
  id = 9;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_0();
  /* 10: 2147483647L against 16711935L */
  id = 10;
  x = 2147483647L;
  e = 26;
  t_0();
  /* 11: 2147483647L against (long)(-2147483647L - 1) */
  id = 11;
  x = 2147483647L;
  e = 26;
  t_1();
  /* 12: (long)(-2147483647L - 1) against (long)(-2147483647L - 1) */
  id = 12;
  x = (long)(-2147483647L - 1);
  e = 41;
  t_1();
  /* 13: -2147483647L against (long)(-2147483647L - 1) */
  id = 13;
  x = -2147483647L;
  e = 26;
  t_1();
  /* 14: -2147483392L against (long)(-2147483647L - 1) */
  id = 14;
  x = -2147483392L;
  e = 26;
  t_1();
  /* 15: -2147418112L against (long)(-2147483647L - 1) */
  id = 15;
  x = -2147418112L;
  e = 26;
  t_1();
  /* 16: -2130706432L against (long)(-2147483647L - 1) */
  id = 16;
  x = -2130706432L;
  e = 26;
  t_1();
  /* 17: 0L against (long)(-2147483647L - 1) */
  id = 17;
  x = 0L;
  e = 26;
  t_1();
  /* 18: 2147483646L against 2147483647L */
  id = 18;
  x = 2147483646L;
  e = 38;
  t_2();
  /* 19: 2147483647L against 2147483647L */
  id = 19;
  x = 2147483647L;
  e = 41;
  t_2();
  /* 20: (long)(-2147483647L - 1) against 2147483647L */
  id = 20;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_2();
  /* 21: 2147483391L against 2147483647L */
  id = 21;
  x = 2147483391L;
  e = 38;
  t_2();
  /* 22: 2147418111L against 2147483647L */
  id = 22;
  x = 2147418111L;
  e = 38;
  t_2();
  /* 23: 2130706431L against 2147483647L */
  id = 23;
  x = 2130706431L;
  e = 38;
  t_2();
  /* 24: -1L against 2147483647L */
  id = 24;
  x = -1L;
  e = 38;
  t_2();
  /* 25: 0L against 2147483647L */
  id = 25;
  x = 0L;
  e = 38;
  t_2();
  /* 26: -3L against -2L */
  id = 26;
  x = -3L;
  e = 38;
  t_3();
  /* 27: -2L against -2L */
  id = 27;
  x = -2L;
  e = 41;
  t_3();
  /* 28: -1L against -2L */
  id = 28;
  x = -1L;
  e = 26;
  t_3();
  /* 29: -258L against -2L */
  id = 29;
  x = -258L;
  e = 38;
  t_3();
  /* 30: -65538L against -2L */
  id = 30;
  x = -65538L;
  e = 38;
  t_3();
  /* 31: -16777218L against -2L */
  id = 31;
  x = -16777218L;
  e = 38;
  t_3();
  /* 32: 2147483646L against -2L */
  id = 32;
  x = 2147483646L;
  e = 26;
  t_3();
  /* 33: 0L against -2L */
  id = 33;
  x = 0L;
  e = 26;
  t_3();
  /* 34: (long)(-2147483647L - 1) against -2L */
  id = 34;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_3();
  /* 35: 2147483647L against -2L */
  id = 35;
  x = 2147483647L;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
