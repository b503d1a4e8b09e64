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
  if (x == 16777216L)
    r |= 1;
  if (x != 16777216L)
    r |= 2;
  if (x < 16777216L)
    r |= 4;
  if (x >= 16777216L)
    r |= 8;
  if (x > 16777216L)
    r |= 16;
  if (x <= 16777216L)
    r |= 32;
  check();
}
void t_1(void) {
  long v;
  v = x;
  r = 0;
  if (v == 16777215L)
    r |= 1;
  if (v != 16777215L)
    r |= 2;
  if (v < 16777215L)
    r |= 4;
  if (v >= 16777215L)
    r |= 8;
  if (v > 16777215L)
    r |= 16;
  if (v <= 16777215L)
    r |= 32;
  check();
}
void t_2p(long v) {
  r = 0;
  if (v == -1L)
    r |= 1;
  if (v != -1L)
    r |= 2;
  if (v < -1L)
    r |= 4;
  if (v >= -1L)
    r |= 8;
  if (v > -1L)
    r |= 16;
  if (v <= -1L)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == 301989888L)
    r |= 1;
  if (x != 301989888L)
    r |= 2;
  if (x < 301989888L)
    r |= 4;
  if (x >= 301989888L)
    r |= 8;
  if (x > 301989888L)
    r |= 16;
  if (x <= 301989888L)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 16777215L against 16777216L */
  id = 1;
  x = 16777215L;
  e = 38;
  t_0();
  /* 2: 16777216L against 16777216L */
  id = 2;
  x = 16777216L;
  e = 41;
  t_0();
  /* 3: 16777217L against 16777216L */
  id = 3;
  x = 16777217L;
  e = 26;
  t_0();
  /* 4: 16777472L against 16777216L */
  id = 4;
  x = 16777472L;
  e = 26;
  t_0();
  /* 5: 16842752L against 16777216L */
  id = 5;
  x = 16842752L;
  e = 26;
  t_0();
  /* 6: 0L against 16777216L */
  id = 6;
  x = 0L;
  e = 38;
  t_0();
  /* 7: -2130706432L against 16777216L */
  id = 7;
  x = -2130706432L;
  e = 38;
  t_0();
  /* 8: (long)(-2147483647L - 1) against 16777216L */
  id = 8;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_0();
  /* 9: 2147483647L against 16777216L */
  id = 9;
  x = 2147483647L;
  e = 26;
  t_0();
  /* 10: 16777214L against 16777215L */
  id = 10;
  x = 16777214L;
  e = 38;
  t_1();
  /* 11: 16777215L against 16777215L */
  id = 11;
  x = 16777215L;
  e = 41;
  t_1();
  /* 12: 16777216L against 16777215L */
  id = 12;
  x = 16777216L;
  e = 26;
  t_1();
  /* 13: 16776959L against 16777215L */
  id = 13;
  x = 16776959L;
  e = 38;
  t_1();
  /* 14: 16711679L against 16777215L */
  id = 14;
  x = 16711679L;
  e = 38;
  t_1();
  /* 15: 33554431L against 16777215L */
  id = 15;
  x = 33554431L;
  e = 26;
  t_1();
  /* 16: -2130706433L against 16777215L */
  id = 16;
  x = -2130706433L;
  e = 38;
  t_1();
  /* 17: 0L against 16777215L */
  id = 17;
  x = 0L;
  e = 38;
  t_1();
  /* 18: (long)(-2147483647L - 1) against 16777215L */
  id = 18;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_1();
  /* 19: 2147483647L against 16777215L */
  id = 19;
  x = 2147483647L;
  e = 26;
  t_1();
  /* 20: -2L against -1L */
  id = 20;
  x = -2L;
  e = 38;
  t_2();
  /* 21: -1L against -1L */
  id = 21;
  x = -1L;
  e = 41;
  t_2();
  /* 22: 0L against -1L */
  id = 22;
  x = 0L;
  e = 26;
  t_2();
  /* 23: -257L against -1L */
  id = 23;
  x = -257L;
  e = 38;
  t_2();
  /* 24: -65537L against -1L */
  id = 24;
  x = -65537L;
  e = 38;
  t_2();
  /* 25: -16777217L against -1L */
  id = 25;
  x = -16777217L;
  e = 38;
  t_2();
  /* 26: 2147483647L against -1L */
  id = 26;
  x = 2147483647L;
  e = 26;
  t_2();
  /* 27: (long)(-2147483647L - 1) against -1L */
  id = 27;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_2();
  /* 28: 301989887L against 301989888L */
  id = 28;
  x = 301989887L;
  e = 38;
  t_3();
  /* 29: 301989888L against 301989888L */
  id = 29;
  x = 301989888L;
  e = 41;
  t_3();
  /* 30: 301989889L against 301989888L */
  id = 30;
  x = 301989889L;
  e = 26;
  t_3();
  /* 31: 301990144L against 301989888L */
  id = 31;
  x = 301990144L;
  e = 26;
  t_3();
  /* 32: 302055424L against 301989888L */
  id = 32;
  x = 302055424L;
  e = 26;
  t_3();
  /* 33: 318767104L against 301989888L */
  id = 33;
  x = 318767104L;
  e = 26;
  t_3();
  /* 34: -1845493760L against 301989888L */
  id = 34;
  x = -1845493760L;
  e = 38;
  t_3();
  /* 35: 0L against 301989888L */
  id = 35;
  x = 0L;
  e = 38;
  t_3();
  /* 36: (long)(-2147483647L - 1) against 301989888L */
  id = 36;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_3();
  /* 37: 2147483647L against 301989888L */
  id = 37;
  x = 2147483647L;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
