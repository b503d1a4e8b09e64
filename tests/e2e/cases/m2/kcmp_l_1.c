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
  if (x == 0L)
    r |= 1;
  if (x != 0L)
    r |= 2;
  if (x < 0L)
    r |= 4;
  if (x >= 0L)
    r |= 8;
  if (x > 0L)
    r |= 16;
  if (x <= 0L)
    r |= 32;
  check();
}
void t_1(void) {
  long v;
  v = x;
  r = 0;
  if (v == 1L)
    r |= 1;
  if (v != 1L)
    r |= 2;
  if (v < 1L)
    r |= 4;
  if (v >= 1L)
    r |= 8;
  if (v > 1L)
    r |= 16;
  if (v <= 1L)
    r |= 32;
  check();
}
void t_2p(long v) {
  r = 0;
  if (v == 128L)
    r |= 1;
  if (v != 128L)
    r |= 2;
  if (v < 128L)
    r |= 4;
  if (v >= 128L)
    r |= 8;
  if (v > 128L)
    r |= 16;
  if (v <= 128L)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == 255L)
    r |= 1;
  if (x != 255L)
    r |= 2;
  if (x < 255L)
    r |= 4;
  if (x >= 255L)
    r |= 8;
  if (x > 255L)
    r |= 16;
  if (x <= 255L)
    r |= 32;
  check();
}
void main(void) {
  /* 1: -1L against 0L */
  id = 1;
  x = -1L;
  e = 38;
  t_0();
  /* 2: 0L against 0L */
  id = 2;
  x = 0L;
  e = 41;
  t_0();
  /* 3: 1L against 0L */
  id = 3;
  x = 1L;
  e = 26;
  t_0();
  /* 4: 256L against 0L */
  id = 4;
  x = 256L;
  e = 26;
  t_0();
  /* 5: 65536L against 0L */
  id = 5;
  x = 65536L;
  e = 26;
  t_0();
  /* 6: 16777216L against 0L */
  id = 6;
  x = 16777216L;
  e = 26;
  t_0();
  /* 7: (long)(-2147483647L - 1) against 0L */
  id = 7;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_0();
  /* 8: 2147483647L against 0L */
  id = 8;
  x = 2147483647L;
  e = 26;
  t_0();
  /* 9: 0L against 1L */
  id = 9;
  x = 0L;
  e = 38;
  t_1();
  /* 10: 1L against 1L */
  id = 10;
  x = 1L;
  e = 41;
  t_1();
  /* 11: 2L against 1L */
  id = 11;
  x = 2L;
  e = 26;
  t_1();
  /* 12: 257L against 1L */
  id = 12;
  x = 257L;
  e = 26;
  t_1();
  /* 13: 65537L against 1L */
  id = 13;
  x = 65537L;
  e = 26;
  t_1();
  /* 14: 16777217L against 1L */
  id = 14;
  x = 16777217L;
  e = 26;
  t_1();
  /* 15: -2147483647L against 1L */
  id = 15;
  x = -2147483647L;
  e = 38;
  t_1();
  /* 16: (long)(-2147483647L - 1) against 1L */
  id = 16;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_1();
  /* 17: 2147483647L against 1L */
  id = 17;
  x = 2147483647L;
  e = 26;
  t_1();
  /* 18: 127L against 128L */
  id = 18;
  x = 127L;
  e = 38;
  t_2();
  /* 19: 128L against 128L */
  id = 19;
  x = 128L;
  e = 41;
  t_2();
  /* 20: 129L against 128L */
  id = 20;
  x = 129L;
  e = 26;
  t_2();
  /* 21: 384L against 128L */
  id = 21;
  x = 384L;
  e = 26;
  t_2();
  /* 22: 65664L against 128L */
  id = 22;
  x = 65664L;
  e = 26;
  t_2();
  /* 23: 16777344L against 128L */
  id = 23;
  x = 16777344L;
  e = 26;
  t_2();
  /* 24: -2147483520L against 128L */
  id = 24;
  x = -2147483520L;
  e = 38;
  t_2();
  /* 25: 0L against 128L */
  id = 25;
  x = 0L;
  e = 38;
  t_2();
  /* 26: (long)(-2147483647L - 1) against 128L */
  id = 26;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_2();
  /* 27: 2147483647L against 128L */
  id = 27;
  x = 2147483647L;
  e = 26;
  t_2();
  /* 28: 254L against 255L */
  id = 28;
  x = 254L;
  e = 38;
  t_3();
  /* 29: 255L against 255L */
  id = 29;
  x = 255L;
  e = 41;
  t_3();
  /* 30: 256L against 255L */
  id = 30;
  x = 256L;
  e = 26;
  t_3();
  /* 31: 511L against 255L */
  id = 31;
  x = 511L;
  e = 26;
  t_3();
  /* 32: 65791L against 255L */
  id = 32;
  x = 65791L;
  e = 26;
  t_3();
  /* 33: 16777471L against 255L */
  id = 33;
  x = 16777471L;
  e = 26;
  t_3();
  /* 34: -2147483393L against 255L */
  id = 34;
  x = -2147483393L;
  e = 38;
  t_3();
  /* 35: 0L against 255L */
  id = 35;
  x = 0L;
  e = 38;
  t_3();
  /* 36: (long)(-2147483647L - 1) against 255L */
  id = 36;
  x = (long)(-2147483647L - 1);
  e = 38;
  t_3();
  /* 37: 2147483647L against 255L */
  id = 37;
  x = 2147483647L;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
