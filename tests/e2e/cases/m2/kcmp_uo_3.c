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
  if (x == 0x1234ULL)
    r |= 1;
  if (x != 0x1234ULL)
    r |= 2;
  if (x < 0x1234ULL)
    r |= 4;
  if (x >= 0x1234ULL)
    r |= 8;
  if (x > 0x1234ULL)
    r |= 16;
  if (x <= 0x1234ULL)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned long long v;
  v = x;
  r = 0;
  if (v == 0x10000ULL)
    r |= 1;
  if (v != 0x10000ULL)
    r |= 2;
  if (v < 0x10000ULL)
    r |= 4;
  if (v >= 0x10000ULL)
    r |= 8;
  if (v > 0x10000ULL)
    r |= 16;
  if (v <= 0x10000ULL)
    r |= 32;
  check();
}
void t_2p(unsigned long long v) {
  r = 0;
  if (v == 0x100000000ULL)
    r |= 1;
  if (v != 0x100000000ULL)
    r |= 2;
  if (v < 0x100000000ULL)
    r |= 4;
  if (v >= 0x100000000ULL)
    r |= 8;
  if (v > 0x100000000ULL)
    r |= 16;
  if (v <= 0x100000000ULL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: 0x1233ULL against 0x1234ULL */
  id = 1;
  x = 0x1233ULL;
  e = 38;
  t_0();
  /* 2: 0x1234ULL against 0x1234ULL */
  id = 2;
  x = 0x1234ULL;
  e = 41;
  t_0();
  /* 3: 0x1235ULL against 0x1234ULL */
  id = 3;
  x = 0x1235ULL;
  e = 26;
  t_0();
  /* 4: 0x1334ULL against 0x1234ULL */
  id = 4;
  x = 0x1334ULL;
  e = 26;
  t_0();
  /* 5: 0x100001234ULL against 0x1234ULL */
  id = 5;
  x = 0x100001234ULL;
  e = 26;
  t_0();
  /* 6: 0x100000000001234ULL against 0x1234ULL */
  id = 6;
  x = 0x100000000001234ULL;
  e = 26;
  t_0();
  /* 7: 0x8000000000001234ULL against 0x1234ULL */
  id = 7;
  x = 0x8000000000001234ULL;
  e = 26;
  t_0();
  /* 8: 0x0ULL against 0x1234ULL */
  id = 8;
  x = 0x0ULL;
  e = 38;
  t_0();
  /* 9: 0xFFFFFFFFFFFFFFFFULL against 0x1234ULL */
  id = 9;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_0();
  /* 10: 0xFFFFULL against 0x10000ULL */
  id = 10;
  x = 0xFFFFULL;
  e = 38;
  t_1();
  /* 11: 0x10000ULL against 0x10000ULL */
  id = 11;
  x = 0x10000ULL;
  e = 41;
  t_1();
  /* 12: 0x10001ULL against 0x10000ULL */
  id = 12;
  x = 0x10001ULL;
  e = 26;
  t_1();
  /* 13: 0x10100ULL against 0x10000ULL */
  id = 13;
  x = 0x10100ULL;
  e = 26;
  t_1();
  /* 14: 0x100010000ULL against 0x10000ULL */
  id = 14;
  x = 0x100010000ULL;
  e = 26;
  t_1();
  /* 15: 0x100000000010000ULL against 0x10000ULL */
  id = 15;
  x = 0x100000000010000ULL;
  e = 26;
  t_1();
  /* 16: 0x8000000000010000ULL against 0x10000ULL */
  id = 16;
  x = 0x8000000000010000ULL;
  e = 26;
  t_1();
  /* 17: 0x0ULL against 0x10000ULL */
  id = 17;
  x = 0x0ULL;
  e = 38;
  t_1();
  /* 18: 0xFFFFFFFFFFFFFFFFULL against 0x10000ULL */
  id = 18;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_1();
  /* 19: 0xFFFFFFFFULL against 0x100000000ULL */
  id = 19;
  x = 0xFFFFFFFFULL;
  e = 38;
  t_2();
  /* 20: 0x100000000ULL against 0x100000000ULL */
  id = 20;
  x = 0x100000000ULL;
  e = 41;
  t_2();
  /* 21: 0x100000001ULL against 0x100000000ULL */
  id = 21;
  x = 0x100000001ULL;
  e = 26;
  t_2();
  /* 22: 0x100000100ULL against 0x100000000ULL */
  id = 22;
  x = 0x100000100ULL;
  e = 26;
  t_2();
  /* 23: 0x0ULL against 0x100000000ULL */
  id = 23;
  x = 0x0ULL;
  e = 38;
  t_2();
  /* 24: 0x100000100000000ULL against 0x100000000ULL */
  id = 24;
  x = 0x100000100000000ULL;
  e = 26;
  t_2();
  /* 25: 0x8000000100000000ULL against 0x100000000ULL */
  id = 25;
  x = 0x8000000100000000ULL;
  e = 26;
  t_2();
  /* 26: 0xFFFFFFFFFFFFFFFFULL against 0x100000000ULL */
  id = 26;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
