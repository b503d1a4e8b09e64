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
  if (x == -256L)
    r |= 1;
  if (x != -256L)
    r |= 2;
  if (x < -256L)
    r |= 4;
  if (x >= -256L)
    r |= 8;
  if (x > -256L)
    r |= 16;
  if (x <= -256L)
    r |= 32;
  check();
}
void t_1(void) {
  long v;
  v = x;
  r = 0;
  if (v == -300L)
    r |= 1;
  if (v != -300L)
    r |= 2;
  if (v < -300L)
    r |= 4;
  if (v >= -300L)
    r |= 8;
  if (v > -300L)
    r |= 16;
  if (v <= -300L)
    r |= 32;
  check();
}
void t_2p(long v) {
  r = 0;
  if (v == -65536L)
    r |= 1;
  if (v != -65536L)
    r |= 2;
  if (v < -65536L)
    r |= 4;
  if (v >= -65536L)
    r |= 8;
  if (v > -65536L)
    r |= 16;
  if (v <= -65536L)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == -2147483647L)
    r |= 1;
  if (x != -2147483647L)
    r |= 2;
  if (x < -2147483647L)
    r |= 4;
  if (x >= -2147483647L)
    r |= 8;
  if (x > -2147483647L)
    r |= 16;
  if (x <= -2147483647L)
    r |= 32;
  check();
}
void main(void) {
  /* 1: -257L against -256L */
  id = 1;
  x = -257L;
  e = 38;
  t_0();
  /* 2: -256L against -256L */
  id = 2;
  x = -256L;
  e = 41;
  t_0();
  /* 3: -255L against -256L */
  id = 3;
  x = -255L;
  e = 26;
  t_0();
  /* 4: -512L against -256L */
  id = 4;
  x = -512L;
  e = 38;
  t_0();
  /* 5: -65792L against -256L */
  id = 5;
  x = -65792L;
  e = 38;
  t_0();
  /* 6: -16777472L against -256L */
  id = 6;
  x = -16777472L;
  e = 38;
  t_0();
  /* 7: 2147483392L against -256L */
  id = 7;
  x = 2147483392L;
  e = 26;
  t_0();
  /* 8: 0L against -256L */
  id = 8;
  x = 0L;
  e = 26;
  t_0();
  /* 9: (long)(-2147483647L - 1) against -256L */
  id = 9;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_0();
  /* 10: 2147483647L against -256L */
  id = 10;
  x = 2147483647L;
  e = 26;
  t_0();
  /* 11: -301L against -300L */
  id = 11;
  x = -301L;
  e = 38;
  t_1();
  /* 12: -300L against -300L */
  id = 12;
  x = -300L;
  e = 41;
  t_1();
  /* 13: -299L against -300L */
  id = 13;
  x = -299L;
  e = 26;
  t_1();
  /* 14: -44L against -300L */
  id = 14;
  x = -44L;
  e = 26;
  t_1();
  /* 15: -65836L against -300L */
  id = 15;
  x = -65836L;
  e = 38;
  t_1();
  /* 16: -16777516L against -300L */
  id = 16;
  x = -16777516L;
  e = 38;
  t_1();
  /* 17: 2147483348L against -300L */
  id = 17;
  x = 2147483348L;
  e = 26;
  t_1();
  /* 18: 0L against -300L */
  id = 18;
  x = 0L;
  e = 26;
  t_1();
  /* 19: (long)(-2147483647L - 1) against -300L */
  id = 19;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_1();
  /* 20: 2147483647L against -300L */
  id = 20;
  x = 2147483647L;
  e = 26;
  t_1();
  /* 21: -65537L against -65536L */
  id = 21;
  x = -65537L;
  e = 38;
  t_2();
  /* 22: -65536L against -65536L */
  id = 22;
  x = -65536L;
  e = 41;
  t_2();
  /* 23: -65535L against -65536L */
  id = 23;
  x = -65535L;
  e = 26;
  t_2();
  /* 24: -65280L against -65536L */
  id = 24;
  x = -65280L;
  e = 26;
  t_2();
  /* 25: -131072L against -65536L */
  id = 25;
  x = -131072L;
  e = 38;
  t_2();
  /* 26: -16842752L against -65536L */
  id = 26;
  x = -16842752L;
  e = 38;
  t_2();
  /* 27: 2147418112L against -65536L */
  id = 27;
  x = 2147418112L;
  e = 26;
  t_2();
  /* 28: 0L against -65536L */
  id = 28;
  x = 0L;
  e = 26;
  t_2();
  /* 29: (long)(-2147483647L - 1) against -65536L */
  id = 29;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_2();
  /* 30: 2147483647L against -65536L */
  id = 30;
  x = 2147483647L;
  e = 26;
  t_2();
  /* 31: (long)(-2147483647L - 1) against -2147483647L */
  id = 31;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_3();
  /* 32: -2147483647L against -2147483647L */
  id = 32;
  x = -2147483647L;
  e = 41;
  t_3();
  /* 33: -2147483646L against -2147483647L */
  id = 33;
  x = -2147483646L;
  e = 26;
  t_3();
  /* 34: -2147483391L against -2147483647L */
  id = 34;
  x = -2147483391L;
  e = 26;
  t_3();
  /* 35: -2147418111L against -2147483647L */
  id = 35;
  x = -2147418111L;
  e = 26;
  t_3();
  /* 36: -2130706431L against -2147483647L */
  id = 36;
  x = -2130706431L;
  e = 26;
  t_3();
  /* 37: 1L against -2147483647L */
  id = 37;
  x = 1L;
  e = 26;
  t_3();
  /* 38: 0L against -2147483647L */
  id = 38;
  x = 0L;
  e = 26;
  t_3();
  /* 39: 2147483647L against -2147483647L */
  id = 39;
  x = 2147483647L;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
