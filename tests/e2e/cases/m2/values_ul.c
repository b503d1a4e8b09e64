/* comparisons of unsigned long as values, rotations (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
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
  r = x < y;
  check();
}
void t_ge(void) {
  r = x >= y;
  check();
}
void t_eq(void) {
  r = x == y;
  check();
}
void t_ne(void) {
  r = x != y;
  check();
}
void t_rl(void) {
  r = x;
  r = (r << 3) | (r >> 29);
  check();
}
void t_rr(void) {
  r = x;
  r = (r >> 1) | (r << 31);
  check();
}
void main(void) {
  /* 1: 0x0UL < 0x1UL */
  id = 1;
  x = 0x0UL;
  y = 0x1UL;
  e = 1;
  t_lt();
  /* 2: 0xFFFFFFFFUL < 0x1UL */
  id = 2;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0;
  t_lt();
  /* 3: 0xFFFFFFFEUL < 0x80000000UL */
  id = 3;
  x = 0xFFFFFFFEUL;
  y = 0x80000000UL;
  e = 0;
  t_lt();
  /* 4: 0x2UL < 0x2UL */
  id = 4;
  x = 0x2UL;
  y = 0x2UL;
  e = 0;
  t_lt();
  /* 5: 0x0UL >= 0x1UL */
  id = 5;
  x = 0x0UL;
  y = 0x1UL;
  e = 0;
  t_ge();
  /* 6: 0xFFFFFFFFUL >= 0x1UL */
  id = 6;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 1;
  t_ge();
  /* 7: 0xFFFFFFFEUL >= 0x80000000UL */
  id = 7;
  x = 0xFFFFFFFEUL;
  y = 0x80000000UL;
  e = 1;
  t_ge();
  /* 8: 0x2UL >= 0x2UL */
  id = 8;
  x = 0x2UL;
  y = 0x2UL;
  e = 1;
  t_ge();
  /* 9: 0x0UL == 0x1UL */
  id = 9;
  x = 0x0UL;
  y = 0x1UL;
  e = 0;
  t_eq();
  /* 10: 0xFFFFFFFFUL == 0x1UL */
  id = 10;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0;
  t_eq();
  /* 11: 0xFFFFFFFEUL == 0x80000000UL */
  id = 11;
  x = 0xFFFFFFFEUL;
  y = 0x80000000UL;
  e = 0;
  t_eq();
  /* 12: 0x2UL == 0x2UL */
  id = 12;
  x = 0x2UL;
  y = 0x2UL;
  e = 1;
  t_eq();
  /* 13: 0x0UL != 0x1UL */
  id = 13;
  x = 0x0UL;
  y = 0x1UL;
  e = 1;
  t_ne();
  /* 14: 0xFFFFFFFFUL != 0x1UL */
  id = 14;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 1;
  t_ne();
  /* 15: 0xFFFFFFFEUL != 0x80000000UL */
  id = 15;
  x = 0xFFFFFFFEUL;
  y = 0x80000000UL;
  e = 1;
  t_ne();
  /* 16: 0x2UL != 0x2UL */
  id = 16;
  x = 0x2UL;
  y = 0x2UL;
  e = 0;
  t_ne();
  /* 17: rotate 0x80000001UL left by 3 */
  id = 17;
  x = 0x80000001UL;
  e = 0xCUL;
  t_rl();
  /* 18: rotate 0x80000001UL right by 1 */
  id = 18;
  x = 0x80000001UL;
  e = 0xC0000000UL;
  t_rr();
  /* 19: rotate 0x12345678UL left by 3 */
  id = 19;
  x = 0x12345678UL;
  e = 0x91A2B3C0UL;
  t_rl();
  /* 20: rotate 0x12345678UL right by 1 */
  id = 20;
  x = 0x12345678UL;
  e = 0x91A2B3CUL;
  t_rr();
  /* 21: rotate 0xF0000000UL left by 3 */
  id = 21;
  x = 0xF0000000UL;
  e = 0x80000007UL;
  t_rl();
  /* 22: rotate 0xF0000000UL right by 1 */
  id = 22;
  x = 0xF0000000UL;
  e = 0x78000000UL;
  t_rr();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
