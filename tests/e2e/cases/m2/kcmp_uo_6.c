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
  if (x == 0x8000000000000000ULL)
    r |= 1;
  if (x != 0x8000000000000000ULL)
    r |= 2;
  if (x < 0x8000000000000000ULL)
    r |= 4;
  if (x >= 0x8000000000000000ULL)
    r |= 8;
  if (x > 0x8000000000000000ULL)
    r |= 16;
  if (x <= 0x8000000000000000ULL)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned long long v;
  v = x;
  r = 0;
  if (v == 0x7FFFFFFFFFFFFFFFULL)
    r |= 1;
  if (v != 0x7FFFFFFFFFFFFFFFULL)
    r |= 2;
  if (v < 0x7FFFFFFFFFFFFFFFULL)
    r |= 4;
  if (v >= 0x7FFFFFFFFFFFFFFFULL)
    r |= 8;
  if (v > 0x7FFFFFFFFFFFFFFFULL)
    r |= 16;
  if (v <= 0x7FFFFFFFFFFFFFFFULL)
    r |= 32;
  check();
}
void t_2p(unsigned long long v) {
  r = 0;
  if (v == 0x123456789ABCDEF0ULL)
    r |= 1;
  if (v != 0x123456789ABCDEF0ULL)
    r |= 2;
  if (v < 0x123456789ABCDEF0ULL)
    r |= 4;
  if (v >= 0x123456789ABCDEF0ULL)
    r |= 8;
  if (v > 0x123456789ABCDEF0ULL)
    r |= 16;
  if (v <= 0x123456789ABCDEF0ULL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: 0x7FFFFFFFFFFFFFFFULL against 0x8000000000000000ULL */
  id = 1;
  x = 0x7FFFFFFFFFFFFFFFULL;
  e = 38;
  t_0();
  /* 2: 0x8000000000000000ULL against 0x8000000000000000ULL */
  id = 2;
  x = 0x8000000000000000ULL;
  e = 41;
  t_0();
  /* 3: 0x8000000000000001ULL against 0x8000000000000000ULL */
  id = 3;
  x = 0x8000000000000001ULL;
  e = 26;
  t_0();
  /* 4: 0x8000000000000100ULL against 0x8000000000000000ULL */
  id = 4;
  x = 0x8000000000000100ULL;
  e = 26;
  t_0();
  /* 5: 0x8000000100000000ULL against 0x8000000000000000ULL */
  id = 5;
  x = 0x8000000100000000ULL;
  e = 26;
  t_0();
  /* 6: 0x8100000000000000ULL against 0x8000000000000000ULL */
  id = 6;
  x = 0x8100000000000000ULL;
  e = 26;
  t_0();
  /* 7: 0x0ULL against 0x8000000000000000ULL */
  id = 7;
  x = 0x0ULL;
  e = 38;
  t_0();
  /* 8: 0xFFFFFFFFFFFFFFFFULL against 0x8000000000000000ULL */
  id = 8;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_0();
  /* 9: 0x7FFFFFFFFFFFFFFEULL against 0x7FFFFFFFFFFFFFFFULL */
  id = 9;
  x = 0x7FFFFFFFFFFFFFFEULL;
  e = 38;
  t_1();
  /* 10: 0x7FFFFFFFFFFFFFFFULL against 0x7FFFFFFFFFFFFFFFULL */
  id = 10;
  x = 0x7FFFFFFFFFFFFFFFULL;
  e = 41;
  t_1();
  /* 11: 0x8000000000000000ULL against 0x7FFFFFFFFFFFFFFFULL */
  id = 11;
  x = 0x8000000000000000ULL;
  e = 26;
  t_1();
  /* 12: 0x7FFFFFFFFFFFFEFFULL against 0x7FFFFFFFFFFFFFFFULL */
  id = 12;
  x = 0x7FFFFFFFFFFFFEFFULL;
  e = 38;
  t_1();
  /* 13: 0x7FFFFFFEFFFFFFFFULL against 0x7FFFFFFFFFFFFFFFULL */
  id = 13;
  x = 0x7FFFFFFEFFFFFFFFULL;
  e = 38;
  t_1();
  /* 14: 0x7EFFFFFFFFFFFFFFULL against 0x7FFFFFFFFFFFFFFFULL */
  id = 14;
  x = 0x7EFFFFFFFFFFFFFFULL;
  e = 38;
  t_1();
  /* 15: 0xFFFFFFFFFFFFFFFFULL against 0x7FFFFFFFFFFFFFFFULL */
  id = 15;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_1();
  /* 16: 0x0ULL against 0x7FFFFFFFFFFFFFFFULL */
  id = 16;
  x = 0x0ULL;
  e = 38;
  t_1();
  /* 17: 0x123456789ABCDEEFULL against 0x123456789ABCDEF0ULL */
  id = 17;
  x = 0x123456789ABCDEEFULL;
  e = 38;
  t_2();
  /* 18: 0x123456789ABCDEF0ULL against 0x123456789ABCDEF0ULL */
  id = 18;
  x = 0x123456789ABCDEF0ULL;
  e = 41;
  t_2();
  /* 19: 0x123456789ABCDEF1ULL against 0x123456789ABCDEF0ULL */
  id = 19;
  x = 0x123456789ABCDEF1ULL;
  e = 26;
  t_2();
  /* 20: 0x123456789ABCDFF0ULL against 0x123456789ABCDEF0ULL */
  id = 20;
  x = 0x123456789ABCDFF0ULL;
  e = 26;
  t_2();
  /* 21: 0x123456799ABCDEF0ULL against 0x123456789ABCDEF0ULL */
  id = 21;
  x = 0x123456799ABCDEF0ULL;
  e = 26;
  t_2();
  /* 22: 0x133456789ABCDEF0ULL against 0x123456789ABCDEF0ULL */
  id = 22;
  x = 0x133456789ABCDEF0ULL;
  e = 26;
  t_2();
  /* 23: 0x923456789ABCDEF0ULL against 0x123456789ABCDEF0ULL */
  id = 23;
  x = 0x923456789ABCDEF0ULL;
  e = 26;
  t_2();
  /* 24: 0x0ULL against 0x123456789ABCDEF0ULL */
  id = 24;
  x = 0x0ULL;
  e = 38;
  t_2();
  /* 25: 0xFFFFFFFFFFFFFFFFULL against 0x123456789ABCDEF0ULL */
  id = 25;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
