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
  if (x == 256L)
    r |= 1;
  if (x != 256L)
    r |= 2;
  if (x < 256L)
    r |= 4;
  if (x >= 256L)
    r |= 8;
  if (x > 256L)
    r |= 16;
  if (x <= 256L)
    r |= 32;
  check();
}
void t_1(void) {
  long v;
  v = x;
  r = 0;
  if (v == 511L)
    r |= 1;
  if (v != 511L)
    r |= 2;
  if (v < 511L)
    r |= 4;
  if (v >= 511L)
    r |= 8;
  if (v > 511L)
    r |= 16;
  if (v <= 511L)
    r |= 32;
  check();
}
void t_2p(long v) {
  r = 0;
  if (v == 4660L)
    r |= 1;
  if (v != 4660L)
    r |= 2;
  if (v < 4660L)
    r |= 4;
  if (v >= 4660L)
    r |= 8;
  if (v > 4660L)
    r |= 16;
  if (v <= 4660L)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == 65536L)
    r |= 1;
  if (x != 65536L)
    r |= 2;
  if (x < 65536L)
    r |= 4;
  if (x >= 65536L)
    r |= 8;
  if (x > 65536L)
    r |= 16;
  if (x <= 65536L)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 255L against 256L */
  id = 1;
  x = 255L;
  e = 38;
  t_0();
  /* 2: 256L against 256L */
  id = 2;
  x = 256L;
  e = 41;
  t_0();
  /* 3: 257L against 256L */
  id = 3;
  x = 257L;
  e = 26;
  t_0();
  /* 4: 0L against 256L */
  id = 4;
  x = 0L;
  e = 38;
  t_0();
  /* 5: 65792L against 256L */
  id = 5;
  x = 65792L;
  e = 26;
  t_0();
  /* 6: 16777472L against 256L */
  id = 6;
  x = 16777472L;
  e = 26;
  t_0();
  /* 7: -2147483392L against 256L */
  id = 7;
  x = -2147483392L;
  e = 38;
  t_0();
  /* 8: (long)(-2147483647L - 1) against 256L */
  id = 8;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_0();
  /* 9: 2147483647L against 256L */
  id = 9;
  x = 2147483647L;
  e = 26;
  t_0();
  /* 10: 510L against 511L */
  id = 10;
  x = 510L;
  e = 38;
  t_1();
  /* 11: 511L against 511L */
  id = 11;
  x = 511L;
  e = 41;
  t_1();
  /* 12: 512L against 511L */
  id = 12;
  x = 512L;
  e = 26;
  t_1();
  /* 13: 255L against 511L */
  id = 13;
  x = 255L;
  e = 38;
  t_1();
  /* 14: 66047L against 511L */
  id = 14;
  x = 66047L;
  e = 26;
  t_1();
  /* 15: 16777727L against 511L */
  id = 15;
  x = 16777727L;
  e = 26;
  t_1();
  /* 16: -2147483137L against 511L */
  id = 16;
  x = -2147483137L;
  e = 38;
  t_1();
  /* 17: 0L against 511L */
  id = 17;
  x = 0L;
  e = 38;
  t_1();
  /* 18: (long)(-2147483647L - 1) against 511L */
  id = 18;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_1();
  /* 19: 2147483647L against 511L */
  id = 19;
  x = 2147483647L;
  e = 26;
  t_1();
  /* 20: 4659L against 4660L */
  id = 20;
  x = 4659L;
  e = 38;
  t_2();
  /* 21: 4660L against 4660L */
  id = 21;
  x = 4660L;
  e = 41;
  t_2();
  /* 22: 4661L against 4660L */
  id = 22;
  x = 4661L;
  e = 26;
  t_2();
  /* 23: 4916L against 4660L */
  id = 23;
  x = 4916L;
  e = 26;
  t_2();
  /* 24: 70196L against 4660L */
  id = 24;
  x = 70196L;
  e = 26;
  t_2();
  /* 25: 16781876L against 4660L */
  id = 25;
  x = 16781876L;
  e = 26;
  t_2();
  /* 26: -2147478988L against 4660L */
  id = 26;
  x = -2147478988L;
  e = 38;
  t_2();
  /* 27: 0L against 4660L */
  id = 27;
  x = 0L;
  e = 38;
  t_2();
  /* 28: (long)(-2147483647L - 1) against 4660L */
  id = 28;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_2();
  /* 29: 2147483647L against 4660L */
  id = 29;
  x = 2147483647L;
  e = 26;
  t_2();
  /* 30: 65535L against 65536L */
  id = 30;
  x = 65535L;
  e = 38;
  t_3();
  /* 31: 65536L against 65536L */
  id = 31;
  x = 65536L;
  e = 41;
  t_3();
  /* 32: 65537L against 65536L */
  id = 32;
  x = 65537L;
  e = 26;
  t_3();
  /* 33: 65792L against 65536L */
  id = 33;
  x = 65792L;
  e = 26;
  t_3();
  /* 34: 0L against 65536L */
  id = 34;
  x = 0L;
  e = 38;
  t_3();
  /* 35: 16842752L against 65536L */
  id = 35;
  x = 16842752L;
  e = 26;
  t_3();
  /* 36: -2147418112L against 65536L */
  id = 36;
  x = -2147418112L;
  e = 38;
  t_3();
  /* 37: (long)(-2147483647L - 1) against 65536L */
  id = 37;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_3();
  /* 38: 2147483647L against 65536L */
  id = 38;
  x = 2147483647L;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
