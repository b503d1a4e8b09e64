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
  if (x == 0x0ULL)
    r |= 1;
  if (x != 0x0ULL)
    r |= 2;
  if (x < 0x0ULL)
    r |= 4;
  if (x >= 0x0ULL)
    r |= 8;
  if (x > 0x0ULL)
    r |= 16;
  if (x <= 0x0ULL)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned long long v;
  v = x;
  r = 0;
  if (v == 0x1ULL)
    r |= 1;
  if (v != 0x1ULL)
    r |= 2;
  if (v < 0x1ULL)
    r |= 4;
  if (v >= 0x1ULL)
    r |= 8;
  if (v > 0x1ULL)
    r |= 16;
  if (v <= 0x1ULL)
    r |= 32;
  check();
}
void t_2p(unsigned long long v) {
  r = 0;
  if (v == 0x80ULL)
    r |= 1;
  if (v != 0x80ULL)
    r |= 2;
  if (v < 0x80ULL)
    r |= 4;
  if (v >= 0x80ULL)
    r |= 8;
  if (v > 0x80ULL)
    r |= 16;
  if (v <= 0x80ULL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: 0xFFFFFFFFFFFFFFFFULL against 0x0ULL */
  id = 1;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_0();
  /* 2: 0x0ULL against 0x0ULL */
  id = 2;
  x = 0x0ULL;
  e = 41;
  t_0();
  /* 3: 0x1ULL against 0x0ULL */
  id = 3;
  x = 0x1ULL;
  e = 26;
  t_0();
  /* 4: 0x100ULL against 0x0ULL */
  id = 4;
  x = 0x100ULL;
  e = 26;
  t_0();
  /* 5: 0x100000000ULL against 0x0ULL */
  id = 5;
  x = 0x100000000ULL;
  e = 26;
  t_0();
  /* 6: 0x100000000000000ULL against 0x0ULL */
  id = 6;
  x = 0x100000000000000ULL;
  e = 26;
  t_0();
  /* 7: 0x8000000000000000ULL against 0x0ULL */
  id = 7;
  x = 0x8000000000000000ULL;
  e = 26;
  t_0();
  /* 8: 0x0ULL against 0x1ULL */
  id = 8;
  x = 0x0ULL;
  e = 38;
  t_1();
  /* 9: 0x1ULL against 0x1ULL */
  id = 9;
  x = 0x1ULL;
  e = 41;
  t_1();
  /* 10: 0x2ULL against 0x1ULL */
  id = 10;
  x = 0x2ULL;
  e = 26;
  t_1();
  /* 11: 0x101ULL against 0x1ULL */
  id = 11;
  x = 0x101ULL;
  e = 26;
  t_1();
  /* 12: 0x100000001ULL against 0x1ULL */
  id = 12;
  x = 0x100000001ULL;
  e = 26;
  t_1();
  /* 13: 0x100000000000001ULL against 0x1ULL */
  id = 13;
  x = 0x100000000000001ULL;
  e = 26;
  t_1();
  /* 14: 0x8000000000000001ULL against 0x1ULL */
  id = 14;
  x = 0x8000000000000001ULL;
  e = 26;
  t_1();
  /* 15: 0xFFFFFFFFFFFFFFFFULL against 0x1ULL */
  id = 15;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_1();
  /* 16: 0x7FULL against 0x80ULL */
  id = 16;
  x = 0x7FULL;
  e = 38;
  t_2();
  /* 17: 0x80ULL against 0x80ULL */
  id = 17;
  x = 0x80ULL;
  e = 41;
  t_2();
  /* 18: 0x81ULL against 0x80ULL */
  id = 18;
  x = 0x81ULL;
  e = 26;
  t_2();
  /* 19: 0x180ULL against 0x80ULL */
  id = 19;
  x = 0x180ULL;
  e = 26;
  t_2();
  /* 20: 0x100000080ULL against 0x80ULL */
  id = 20;
  x = 0x100000080ULL;
  e = 26;
  t_2();
  /* 21: 0x100000000000080ULL against 0x80ULL */
  id = 21;
  x = 0x100000000000080ULL;
  e = 26;
  t_2();
  /* 22: 0x8000000000000080ULL against 0x80ULL */
  id = 22;
  x = 0x8000000000000080ULL;
  e = 26;
  t_2();
  /* 23: 0x0ULL against 0x80ULL */
  id = 23;
  x = 0x0ULL;
  e = 38;
  t_2();
  /* 24: 0xFFFFFFFFFFFFFFFFULL against 0x80ULL */
  id = 24;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
