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
  if (x == 4660LL)
    r |= 1;
  if (x != 4660LL)
    r |= 2;
  if (x < 4660LL)
    r |= 4;
  if (x >= 4660LL)
    r |= 8;
  if (x > 4660LL)
    r |= 16;
  if (x <= 4660LL)
    r |= 32;
  check();
}
void t_1(void) {
  long long v;
  v = x;
  r = 0;
  if (v == 65536LL)
    r |= 1;
  if (v != 65536LL)
    r |= 2;
  if (v < 65536LL)
    r |= 4;
  if (v >= 65536LL)
    r |= 8;
  if (v > 65536LL)
    r |= 16;
  if (v <= 65536LL)
    r |= 32;
  check();
}
void t_2p(long long v) {
  r = 0;
  if (v == 4294967296LL)
    r |= 1;
  if (v != 4294967296LL)
    r |= 2;
  if (v < 4294967296LL)
    r |= 4;
  if (v >= 4294967296LL)
    r |= 8;
  if (v > 4294967296LL)
    r |= 16;
  if (v <= 4294967296LL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: 4659LL against 4660LL */
  id = 1;
  x = 4659LL;
  e = 38;
  t_0();
  /* 2: 4660LL against 4660LL */
  id = 2;
  x = 4660LL;
  e = 41;
  t_0();
  /* 3: 4661LL against 4660LL */
  id = 3;
  x = 4661LL;
  e = 26;
  t_0();
  /* 4: 4916LL against 4660LL */
  id = 4;
  x = 4916LL;
  e = 26;
  t_0();
  /* 5: 4294971956LL against 4660LL */
  id = 5;
  x = 4294971956LL;
  e = 26;
  t_0();
  /* 6: 72057594037932596LL against 4660LL */
  id = 6;
  x = 72057594037932596LL;
  e = 26;
  t_0();
  /* 7: -9223372036854771148LL against 4660LL */
  id = 7;
  x = -9223372036854771148LL;
  e = 38;
  t_0();
  /* 8: 0LL against 4660LL */
  id = 8;
  x = 0LL;
  e = 38;
  t_0();
  /* 9: (long long)(-9223372036854775807LL - 1) against 4660LL */
  id = 9;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_0();
  /* 10: 9223372036854775807LL against 4660LL */
  id = 10;
  x = 9223372036854775807LL;
  e = 26;
  t_0();
  /* 11: 65535LL against 65536LL */
  id = 11;
  x = 65535LL;
  e = 38;
  t_1();
  /* 12: 65536LL against 65536LL */
  id = 12;
  x = 65536LL;
  e = 41;
  t_1();
  /* 13: 65537LL against 65536LL */
  id = 13;
  x = 65537LL;
  e = 26;
  t_1();
  /* 14: 65792LL against 65536LL */
  id = 14;
  x = 65792LL;
  e = 26;
  t_1();
  /* 15: 4295032832LL against 65536LL */
  id = 15;
  x = 4295032832LL;
  e = 26;
  t_1();
  /* 16: 72057594037993472LL against 65536LL */
  id = 16;
  x = 72057594037993472LL;
  e = 26;
  t_1();
  /* 17: -9223372036854710272LL against 65536LL */
  id = 17;
  x = -9223372036854710272LL;
  e = 38;
  t_1();
  /* 18: 0LL against 65536LL */
  id = 18;
  x = 0LL;
  e = 38;
  t_1();
  /* 19: (long long)(-9223372036854775807LL - 1) against 65536LL */
  id = 19;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_1();
  /* 20: 9223372036854775807LL against 65536LL */
  id = 20;
  x = 9223372036854775807LL;
  e = 26;
  t_1();
  /* 21: 4294967295LL against 4294967296LL */
  id = 21;
  x = 4294967295LL;
  e = 38;
  t_2();
  /* 22: 4294967296LL against 4294967296LL */
  id = 22;
  x = 4294967296LL;
  e = 41;
  t_2();
  /* 23: 4294967297LL against 4294967296LL */
  id = 23;
  x = 4294967297LL;
  e = 26;
  t_2();
  /* 24: 4294967552LL against 4294967296LL */
  id = 24;
  x = 4294967552LL;
  e = 26;
  t_2();
  /* 25: 0LL against 4294967296LL */
  id = 25;
  x = 0LL;
  e = 38;
  t_2();
  /* 26: 72057598332895232LL against 4294967296LL */
  id = 26;
  x = 72057598332895232LL;
  e = 26;
  t_2();
  /* 27: -9223372032559808512LL against 4294967296LL */
  id = 27;
  x = -9223372032559808512LL;
  e = 38;
  t_2();
  /* 28: (long long)(-9223372036854775807LL - 1) against 4294967296LL */
  id = 28;
  x = (long long)(-9223372036854775807LL - 1);
  e = 38;
  t_2();
  /* 29: 9223372036854775807LL against 4294967296LL */
  id = 29;
  x = 9223372036854775807LL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
