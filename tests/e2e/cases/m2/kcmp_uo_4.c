/* compares of unsigned long long with constants (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
unsigned long long x, y;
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
  if (x == 0x100000000000000ULL)
    r |= 1;
  if (x != 0x100000000000000ULL)
    r |= 2;
  if (x < 0x100000000000000ULL)
    r |= 4;
  if (x >= 0x100000000000000ULL)
    r |= 8;
  if (x > 0x100000000000000ULL)
    r |= 16;
  if (x <= 0x100000000000000ULL)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned long long v;
  v = x;
  r = 0;
  if (v == 0xFFFFFFULL)
    r |= 1;
  if (v != 0xFFFFFFULL)
    r |= 2;
  if (v < 0xFFFFFFULL)
    r |= 4;
  if (v >= 0xFFFFFFULL)
    r |= 8;
  if (v > 0xFFFFFFULL)
    r |= 16;
  if (v <= 0xFFFFFFULL)
    r |= 32;
  check();
}
void t_2p(unsigned long long v) {
  r = 0;
  if (v == 0xFFFFFFFFULL)
    r |= 1;
  if (v != 0xFFFFFFFFULL)
    r |= 2;
  if (v < 0xFFFFFFFFULL)
    r |= 4;
  if (v >= 0xFFFFFFFFULL)
    r |= 8;
  if (v > 0xFFFFFFFFULL)
    r |= 16;
  if (v <= 0xFFFFFFFFULL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: 0xFFFFFFFFFFFFFFULL against 0x100000000000000ULL */
  id = 1;
  x = 0xFFFFFFFFFFFFFFULL;
  e = 38;
  t_0();
  /* 2: 0x100000000000000ULL against 0x100000000000000ULL */
  id = 2;
  x = 0x100000000000000ULL;
  e = 41;
  t_0();
  /* 3: 0x100000000000001ULL against 0x100000000000000ULL */
  id = 3;
  x = 0x100000000000001ULL;
  e = 26;
  t_0();
  /* 4: 0x100000000000100ULL against 0x100000000000000ULL */
  id = 4;
  x = 0x100000000000100ULL;
  e = 26;
  t_0();
  /* 5: 0x100000100000000ULL against 0x100000000000000ULL */
  id = 5;
  x = 0x100000100000000ULL;
  e = 26;
  t_0();
  /* 6: 0x0ULL against 0x100000000000000ULL */
  id = 6;
  x = 0x0ULL;
  e = 38;
  t_0();
  /* 7: 0x8100000000000000ULL against 0x100000000000000ULL */
  id = 7;
  x = 0x8100000000000000ULL;
  e = 26;
  t_0();
  /* 8: 0xFFFFFFFFFFFFFFFFULL against 0x100000000000000ULL */
  id = 8;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_0();
  /* 9: 0xFFFFFEULL against 0xFFFFFFULL */
  id = 9;
  x = 0xFFFFFEULL;
  e = 38;
  t_1();
  /* 10: 0xFFFFFFULL against 0xFFFFFFULL */
  id = 10;
  x = 0xFFFFFFULL;
  e = 41;
  t_1();
  /* 11: 0x1000000ULL against 0xFFFFFFULL */
  id = 11;
  x = 0x1000000ULL;
  e = 26;
  t_1();
  /* 12: 0xFFFEFFULL against 0xFFFFFFULL */
  id = 12;
  x = 0xFFFEFFULL;
  e = 38;
  t_1();
  /* 13: 0x100FFFFFFULL against 0xFFFFFFULL */
  id = 13;
  x = 0x100FFFFFFULL;
  e = 26;
  t_1();
  /* 14: 0x100000000FFFFFFULL against 0xFFFFFFULL */
  id = 14;
  x = 0x100000000FFFFFFULL;
  e = 26;
  t_1();
  /* 15: 0x8000000000FFFFFFULL against 0xFFFFFFULL */
  id = 15;
  x = 0x8000000000FFFFFFULL;
  e = 26;
  t_1();
  /* 16: 0x0ULL against 0xFFFFFFULL */
  id = 16;
  x = 0x0ULL;
  e = 38;
  t_1();
  /* 17: 0xFFFFFFFFFFFFFFFFULL against 0xFFFFFFULL */
  id = 17;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_1();
  /* 18: 0xFFFFFFFEULL against 0xFFFFFFFFULL */
  id = 18;
  x = 0xFFFFFFFEULL;
  e = 38;
  t_2();
  /* 19: 0xFFFFFFFFULL against 0xFFFFFFFFULL */
  id = 19;
  x = 0xFFFFFFFFULL;
  e = 41;
  t_2();
  /* 20: 0x100000000ULL against 0xFFFFFFFFULL */
  id = 20;
  x = 0x100000000ULL;
  e = 26;
  t_2();
  /* 21: 0xFFFFFEFFULL against 0xFFFFFFFFULL */
  id = 21;
  x = 0xFFFFFEFFULL;
  e = 38;
  t_2();
  /* 22: 0x1FFFFFFFFULL against 0xFFFFFFFFULL */
  id = 22;
  x = 0x1FFFFFFFFULL;
  e = 26;
  t_2();
  /* 23: 0x1000000FFFFFFFFULL against 0xFFFFFFFFULL */
  id = 23;
  x = 0x1000000FFFFFFFFULL;
  e = 26;
  t_2();
  /* 24: 0x80000000FFFFFFFFULL against 0xFFFFFFFFULL */
  id = 24;
  x = 0x80000000FFFFFFFFULL;
  e = 26;
  t_2();
  /* 25: 0x0ULL against 0xFFFFFFFFULL */
  id = 25;
  x = 0x0ULL;
  e = 38;
  t_2();
  /* 26: 0xFFFFFFFFFFFFFFFFULL against 0xFFFFFFFFULL */
  id = 26;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
