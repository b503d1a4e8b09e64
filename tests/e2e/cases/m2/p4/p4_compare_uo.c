/* compares of unsigned long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
unsigned long long x, y;
unsigned char r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_lt(void) {
  r = 1;
  if (x < y)
    r = 2;
  check();
}
void t_ge(void) {
  r = 1;
  if (x >= y)
    r = 2;
  check();
}
void t_eq(void) {
  r = 1;
  if (x == y)
    r = 2;
  check();
}
void main(void) {
  /* 1: 0x0ULL < 0x1ULL */
  id = 1;
  x = 0x0ULL;
  y = 0x1ULL;
  e = 2;
  t_lt();
  /* 2: 0xFFFFFFFFFFFFFFFFULL < 0x1ULL */
  id = 2;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x1ULL;
  e = 1;
  t_lt();
  /* 3: 0x8000000000000000ULL < 0x123456789ABCDEF0ULL */
  id = 3;
  x = 0x8000000000000000ULL;
  y = 0x123456789ABCDEF0ULL;
  e = 1;
  t_lt();
  /* 4: 0x100000000ULL < 0xFFFFFFFFULL */
  id = 4;
  x = 0x100000000ULL;
  y = 0xFFFFFFFFULL;
  e = 1;
  t_lt();
  /* 5: 0x2ULL < 0x2ULL */
  id = 5;
  x = 0x2ULL;
  y = 0x2ULL;
  e = 1;
  t_lt();
  /* 6: 0x0ULL >= 0x1ULL */
  id = 6;
  x = 0x0ULL;
  y = 0x1ULL;
  e = 1;
  t_ge();
  /* 7: 0xFFFFFFFFFFFFFFFFULL >= 0x1ULL */
  id = 7;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x1ULL;
  e = 2;
  t_ge();
  /* 8: 0x8000000000000000ULL >= 0x123456789ABCDEF0ULL */
  id = 8;
  x = 0x8000000000000000ULL;
  y = 0x123456789ABCDEF0ULL;
  e = 2;
  t_ge();
  /* 9: 0x100000000ULL >= 0xFFFFFFFFULL */
  id = 9;
  x = 0x100000000ULL;
  y = 0xFFFFFFFFULL;
  e = 2;
  t_ge();
  /* 10: 0x2ULL >= 0x2ULL */
  id = 10;
  x = 0x2ULL;
  y = 0x2ULL;
  e = 2;
  t_ge();
  /* 11: 0x0ULL == 0x1ULL */
  id = 11;
  x = 0x0ULL;
  y = 0x1ULL;
  e = 1;
  t_eq();
  /* 12: 0xFFFFFFFFFFFFFFFFULL == 0x1ULL */
  id = 12;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x1ULL;
  e = 1;
  t_eq();
  /* 13: 0x8000000000000000ULL == 0x123456789ABCDEF0ULL */
  id = 13;
  x = 0x8000000000000000ULL;
  y = 0x123456789ABCDEF0ULL;
  e = 1;
  t_eq();
  /* 14: 0x100000000ULL == 0xFFFFFFFFULL */
  id = 14;
  x = 0x100000000ULL;
  y = 0xFFFFFFFFULL;
  e = 1;
  t_eq();
  /* 15: 0x2ULL == 0x2ULL */
  id = 15;
  x = 0x2ULL;
  y = 0x2ULL;
  e = 2;
  t_eq();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
