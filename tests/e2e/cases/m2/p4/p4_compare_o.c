/* compares of long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
long long x, y;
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
  /* 1: 0LL < 1LL */
  id = 1;
  x = 0LL;
  y = 1LL;
  e = 2;
  t_lt();
  /* 2: -1LL < 1LL */
  id = 2;
  x = -1LL;
  y = 1LL;
  e = 2;
  t_lt();
  /* 3: -9223372036854775807LL < 9223372036854775807LL */
  id = 3;
  x = -9223372036854775807LL;
  y = 9223372036854775807LL;
  e = 2;
  t_lt();
  /* 4: 4294967296LL < 4294967295LL */
  id = 4;
  x = 4294967296LL;
  y = 4294967295LL;
  e = 1;
  t_lt();
  /* 5: 2LL < 2LL */
  id = 5;
  x = 2LL;
  y = 2LL;
  e = 1;
  t_lt();
  /* 6: 0LL >= 1LL */
  id = 6;
  x = 0LL;
  y = 1LL;
  e = 1;
  t_ge();
  /* 7: -1LL >= 1LL */
  id = 7;
  x = -1LL;
  y = 1LL;
  e = 1;
  t_ge();
  /* 8: -9223372036854775807LL >= 9223372036854775807LL */
  id = 8;
  x = -9223372036854775807LL;
  y = 9223372036854775807LL;
  e = 1;
  t_ge();
  /* 9: 4294967296LL >= 4294967295LL */
  id = 9;
  x = 4294967296LL;
  y = 4294967295LL;
  e = 2;
  t_ge();
  /* 10: 2LL >= 2LL */
  id = 10;
  x = 2LL;
  y = 2LL;
  e = 2;
  t_ge();
  /* 11: 0LL == 1LL */
  id = 11;
  x = 0LL;
  y = 1LL;
  e = 1;
  t_eq();
  /* 12: -1LL == 1LL */
  id = 12;
  x = -1LL;
  y = 1LL;
  e = 1;
  t_eq();
  /* 13: -9223372036854775807LL == 9223372036854775807LL */
  id = 13;
  x = -9223372036854775807LL;
  y = 9223372036854775807LL;
  e = 1;
  t_eq();
  /* 14: 4294967296LL == 4294967295LL */
  id = 14;
  x = 4294967296LL;
  y = 4294967295LL;
  e = 1;
  t_eq();
  /* 15: 2LL == 2LL */
  id = 15;
  x = 2LL;
  y = 2LL;
  e = 2;
  t_eq();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
