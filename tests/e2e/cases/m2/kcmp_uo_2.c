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
  if (x == 0xFFULL)
    r |= 1;
  if (x != 0xFFULL)
    r |= 2;
  if (x < 0xFFULL)
    r |= 4;
  if (x >= 0xFFULL)
    r |= 8;
  if (x > 0xFFULL)
    r |= 16;
  if (x <= 0xFFULL)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned long long v;
  v = x;
  r = 0;
  if (v == 0x100ULL)
    r |= 1;
  if (v != 0x100ULL)
    r |= 2;
  if (v < 0x100ULL)
    r |= 4;
  if (v >= 0x100ULL)
    r |= 8;
  if (v > 0x100ULL)
    r |= 16;
  if (v <= 0x100ULL)
    r |= 32;
  check();
}
void t_2p(unsigned long long v) {
  r = 0;
  if (v == 0x1FFULL)
    r |= 1;
  if (v != 0x1FFULL)
    r |= 2;
  if (v < 0x1FFULL)
    r |= 4;
  if (v >= 0x1FFULL)
    r |= 8;
  if (v > 0x1FFULL)
    r |= 16;
  if (v <= 0x1FFULL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: 0xFEULL against 0xFFULL */
  id = 1;
  x = 0xFEULL;
  e = 38;
  t_0();
  /* 2: 0xFFULL against 0xFFULL */
  id = 2;
  x = 0xFFULL;
  e = 41;
  t_0();
  /* 3: 0x100ULL against 0xFFULL */
  id = 3;
  x = 0x100ULL;
  e = 26;
  t_0();
  /* 4: 0x1FFULL against 0xFFULL */
  id = 4;
  x = 0x1FFULL;
  e = 26;
  t_0();
  /* 5: 0x1000000FFULL against 0xFFULL */
  id = 5;
  x = 0x1000000FFULL;
  e = 26;
  t_0();
  /* 6: 0x1000000000000FFULL against 0xFFULL */
  id = 6;
  x = 0x1000000000000FFULL;
  e = 26;
  t_0();
  /* 7: 0x80000000000000FFULL against 0xFFULL */
  id = 7;
  x = 0x80000000000000FFULL;
  e = 26;
  t_0();
  /* 8: 0x0ULL against 0xFFULL */
  id = 8;
  x = 0x0ULL;
  e = 38;
  t_0();
  /* 9: 0xFFFFFFFFFFFFFFFFULL against 0xFFULL */
  id = 9;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_0();
  /* 10: 0xFFULL against 0x100ULL */
  id = 10;
  x = 0xFFULL;
  e = 38;
  t_1();
  /* 11: 0x100ULL against 0x100ULL */
  id = 11;
  x = 0x100ULL;
  e = 41;
  t_1();
  /* 12: 0x101ULL against 0x100ULL */
  id = 12;
  x = 0x101ULL;
  e = 26;
  t_1();
  /* 13: 0x0ULL against 0x100ULL */
  id = 13;
  x = 0x0ULL;
  e = 38;
  t_1();
  /* 14: 0x100000100ULL against 0x100ULL */
  id = 14;
  x = 0x100000100ULL;
  e = 26;
  t_1();
  /* 15: 0x100000000000100ULL against 0x100ULL */
  id = 15;
  x = 0x100000000000100ULL;
  e = 26;
  t_1();
  /* 16: 0x8000000000000100ULL against 0x100ULL */
  id = 16;
  x = 0x8000000000000100ULL;
  e = 26;
  t_1();
  /* 17: 0xFFFFFFFFFFFFFFFFULL against 0x100ULL */
  id = 17;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_1();
  /* 18: 0x1FEULL against 0x1FFULL */
  id = 18;
  x = 0x1FEULL;
  e = 38;
  t_2();
  /* 19: 0x1FFULL against 0x1FFULL */
  id = 19;
  x = 0x1FFULL;
  e = 41;
  t_2();
  /* 20: 0x200ULL against 0x1FFULL */
  id = 20;
  x = 0x200ULL;
  e = 26;
  t_2();
  /* 21: 0xFFULL against 0x1FFULL */
  id = 21;
  x = 0xFFULL;
  e = 38;
  t_2();
  /* 22: 0x1000001FFULL against 0x1FFULL */
  id = 22;
  x = 0x1000001FFULL;
  e = 26;
  t_2();
  /* 23: 0x1000000000001FFULL against 0x1FFULL */
  id = 23;
  x = 0x1000000000001FFULL;
  e = 26;
  t_2();
  /* 24: 0x80000000000001FFULL against 0x1FFULL */
  id = 24;
  x = 0x80000000000001FFULL;
  e = 26;
  t_2();
  /* 25: 0x0ULL against 0x1FFULL */
  id = 25;
  x = 0x0ULL;
  e = 38;
  t_2();
  /* 26: 0xFFFFFFFFFFFFFFFFULL against 0x1FFULL */
  id = 26;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
