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
  if (x == 0xFFFFFFFFFFFFFFFFULL)
    r |= 1;
  if (x != 0xFFFFFFFFFFFFFFFFULL)
    r |= 2;
  if (x < 0xFFFFFFFFFFFFFFFFULL)
    r |= 4;
  if (x >= 0xFFFFFFFFFFFFFFFFULL)
    r |= 8;
  if (x > 0xFFFFFFFFFFFFFFFFULL)
    r |= 16;
  if (x <= 0xFFFFFFFFFFFFFFFFULL)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned long long v;
  v = x;
  r = 0;
  if (v == 0x1200000000000000ULL)
    r |= 1;
  if (v != 0x1200000000000000ULL)
    r |= 2;
  if (v < 0x1200000000000000ULL)
    r |= 4;
  if (v >= 0x1200000000000000ULL)
    r |= 8;
  if (v > 0x1200000000000000ULL)
    r |= 16;
  if (v <= 0x1200000000000000ULL)
    r |= 32;
  check();
}
void t_2p(unsigned long long v) {
  r = 0;
  if (v == 0xFF00FFULL)
    r |= 1;
  if (v != 0xFF00FFULL)
    r |= 2;
  if (v < 0xFF00FFULL)
    r |= 4;
  if (v >= 0xFF00FFULL)
    r |= 8;
  if (v > 0xFF00FFULL)
    r |= 16;
  if (v <= 0xFF00FFULL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: 0xFFFFFFFFFFFFFFFEULL against 0xFFFFFFFFFFFFFFFFULL */
  id = 1;
  x = 0xFFFFFFFFFFFFFFFEULL;
  e = 38;
  t_0();
  /* 2: 0xFFFFFFFFFFFFFFFFULL against 0xFFFFFFFFFFFFFFFFULL */
  id = 2;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 41;
  t_0();
  /* 3: 0x0ULL against 0xFFFFFFFFFFFFFFFFULL */
  id = 3;
  x = 0x0ULL;
  e = 38;
  t_0();
  /* 4: 0xFFFFFFFFFFFFFEFFULL against 0xFFFFFFFFFFFFFFFFULL */
  id = 4;
  x = 0xFFFFFFFFFFFFFEFFULL;
  e = 38;
  t_0();
  /* 5: 0xFFFFFFFEFFFFFFFFULL against 0xFFFFFFFFFFFFFFFFULL */
  id = 5;
  x = 0xFFFFFFFEFFFFFFFFULL;
  e = 38;
  t_0();
  /* 6: 0xFEFFFFFFFFFFFFFFULL against 0xFFFFFFFFFFFFFFFFULL */
  id = 6;
  x = 0xFEFFFFFFFFFFFFFFULL;
  e = 38;
  t_0();
  /* 7: 0x7FFFFFFFFFFFFFFFULL against 0xFFFFFFFFFFFFFFFFULL */
  id = 7;
  x = 0x7FFFFFFFFFFFFFFFULL;
  e = 38;
  t_0();
  /* 8: 0x11FFFFFFFFFFFFFFULL against 0x1200000000000000ULL */
  id = 8;
  x = 0x11FFFFFFFFFFFFFFULL;
  e = 38;
  t_1();
  /* 9: 0x1200000000000000ULL against 0x1200000000000000ULL */
  id = 9;
  x = 0x1200000000000000ULL;
  e = 41;
  t_1();
  /* 10: 0x1200000000000001ULL against 0x1200000000000000ULL */
  id = 10;
  x = 0x1200000000000001ULL;
  e = 26;
  t_1();
  /* 11: 0x1200000000000100ULL against 0x1200000000000000ULL */
  id = 11;
  x = 0x1200000000000100ULL;
  e = 26;
  t_1();
  /* 12: 0x1200000100000000ULL against 0x1200000000000000ULL */
  id = 12;
  x = 0x1200000100000000ULL;
  e = 26;
  t_1();
  /* 13: 0x1300000000000000ULL against 0x1200000000000000ULL */
  id = 13;
  x = 0x1300000000000000ULL;
  e = 26;
  t_1();
  /* 14: 0x9200000000000000ULL against 0x1200000000000000ULL */
  id = 14;
  x = 0x9200000000000000ULL;
  e = 26;
  t_1();
  /* 15: 0x0ULL against 0x1200000000000000ULL */
  id = 15;
  x = 0x0ULL;
  e = 38;
  t_1();
  /* 16: 0xFFFFFFFFFFFFFFFFULL against 0x1200000000000000ULL */
  id = 16;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_1();
  /* 17: 0xFF00FEULL against 0xFF00FFULL */
  id = 17;
  x = 0xFF00FEULL;
  e = 38;
  t_2();
  /* 18: 0xFF00FFULL against 0xFF00FFULL */
  id = 18;
  x = 0xFF00FFULL;
  e = 41;
  t_2();
  /* 19: 0xFF0100ULL against 0xFF00FFULL */
  id = 19;
  x = 0xFF0100ULL;
  e = 26;
  t_2();
  /* 20: 0xFF01FFULL against 0xFF00FFULL */
  id = 20;
  x = 0xFF01FFULL;
  e = 26;
  t_2();
  /* 21: 0x100FF00FFULL against 0xFF00FFULL */
  id = 21;
  x = 0x100FF00FFULL;
  e = 26;
  t_2();
  /* 22: 0x100000000FF00FFULL against 0xFF00FFULL */
  id = 22;
  x = 0x100000000FF00FFULL;
  e = 26;
  t_2();
  /* 23: 0x8000000000FF00FFULL against 0xFF00FFULL */
  id = 23;
  x = 0x8000000000FF00FFULL;
  e = 26;
  t_2();
  /* 24: 0x0ULL against 0xFF00FFULL */
  id = 24;
  x = 0x0ULL;
  e = 38;
  t_2();
  /* 25: 0xFFFFFFFFFFFFFFFFULL against 0xFF00FFULL */
  id = 25;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
