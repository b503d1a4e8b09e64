/* compares of unsigned long in branches (written by gencases.py) */
unsigned long x, y;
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
void t_gt(void) {
  r = 1;
  if (x > y)
    r = 2;
  check();
}
void t_le(void) {
  r = 1;
  if (x <= y)
    r = 2;
  check();
}
void t_eq(void) {
  r = 1;
  if (x == y)
    r = 2;
  check();
}
void t_ne(void) {
  r = 1;
  if (x != y)
    r = 2;
  check();
}
void t_z(void) {
  r = 1;
  if (x == 0)
    r = 2;
  check();
}
void t_k(void) {
  r = 1;
  if (x < 0x10000L)
    r = 2;
  check();
}
void main(void) {
  /* 1: 0x0UL < 0x1UL */
  id = 1;
  x = 0x0UL;
  y = 0x1UL;
  e = 2;
  t_lt();
  /* 2: 0x1UL < 0x0UL */
  id = 2;
  x = 0x1UL;
  y = 0x0UL;
  e = 1;
  t_lt();
  /* 3: 0xFFFFFFFFUL < 0xFFFFFFFFUL */
  id = 3;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 1;
  t_lt();
  /* 4: 0xFFFFFFFFUL < 0x2UL */
  id = 4;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 1;
  t_lt();
  /* 5: 0x7FUL < 0x80UL */
  id = 5;
  x = 0x7FUL;
  y = 0x80UL;
  e = 2;
  t_lt();
  /* 6: 0x12345678UL < 0x12345679UL */
  id = 6;
  x = 0x12345678UL;
  y = 0x12345679UL;
  e = 2;
  t_lt();
  /* 7: 0x12340000UL < 0x12330000UL */
  id = 7;
  x = 0x12340000UL;
  y = 0x12330000UL;
  e = 1;
  t_lt();
  /* 8: 0x80000000UL < 0x7FFFFFFFUL */
  id = 8;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 1;
  t_lt();
  /* 9: 0x0UL >= 0x1UL */
  id = 9;
  x = 0x0UL;
  y = 0x1UL;
  e = 1;
  t_ge();
  /* 10: 0x1UL >= 0x0UL */
  id = 10;
  x = 0x1UL;
  y = 0x0UL;
  e = 2;
  t_ge();
  /* 11: 0xFFFFFFFFUL >= 0xFFFFFFFFUL */
  id = 11;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 2;
  t_ge();
  /* 12: 0xFFFFFFFFUL >= 0x2UL */
  id = 12;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 2;
  t_ge();
  /* 13: 0x7FUL >= 0x80UL */
  id = 13;
  x = 0x7FUL;
  y = 0x80UL;
  e = 1;
  t_ge();
  /* 14: 0x12345678UL >= 0x12345679UL */
  id = 14;
  x = 0x12345678UL;
  y = 0x12345679UL;
  e = 1;
  t_ge();
  /* 15: 0x12340000UL >= 0x12330000UL */
  id = 15;
  x = 0x12340000UL;
  y = 0x12330000UL;
  e = 2;
  t_ge();
  /* 16: 0x80000000UL >= 0x7FFFFFFFUL */
  id = 16;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 2;
  t_ge();
  /* 17: 0x0UL > 0x1UL */
  id = 17;
  x = 0x0UL;
  y = 0x1UL;
  e = 1;
  t_gt();
  /* 18: 0x1UL > 0x0UL */
  id = 18;
  x = 0x1UL;
  y = 0x0UL;
  e = 2;
  t_gt();
  /* 19: 0xFFFFFFFFUL > 0xFFFFFFFFUL */
  id = 19;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 1;
  t_gt();
  /* 20: 0xFFFFFFFFUL > 0x2UL */
  id = 20;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 2;
  t_gt();
  /* 21: 0x7FUL > 0x80UL */
  id = 21;
  x = 0x7FUL;
  y = 0x80UL;
  e = 1;
  t_gt();
  /* 22: 0x12345678UL > 0x12345679UL */
  id = 22;
  x = 0x12345678UL;
  y = 0x12345679UL;
  e = 1;
  t_gt();
  /* 23: 0x12340000UL > 0x12330000UL */
  id = 23;
  x = 0x12340000UL;
  y = 0x12330000UL;
  e = 2;
  t_gt();
  /* 24: 0x80000000UL > 0x7FFFFFFFUL */
  id = 24;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 2;
  t_gt();
  /* 25: 0x0UL <= 0x1UL */
  id = 25;
  x = 0x0UL;
  y = 0x1UL;
  e = 2;
  t_le();
  /* 26: 0x1UL <= 0x0UL */
  id = 26;
  x = 0x1UL;
  y = 0x0UL;
  e = 1;
  t_le();
  /* 27: 0xFFFFFFFFUL <= 0xFFFFFFFFUL */
  id = 27;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 2;
  t_le();
  /* 28: 0xFFFFFFFFUL <= 0x2UL */
  id = 28;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 1;
  t_le();
  /* 29: 0x7FUL <= 0x80UL */
  id = 29;
  x = 0x7FUL;
  y = 0x80UL;
  e = 2;
  t_le();
  /* 30: 0x12345678UL <= 0x12345679UL */
  id = 30;
  x = 0x12345678UL;
  y = 0x12345679UL;
  e = 2;
  t_le();
  /* 31: 0x12340000UL <= 0x12330000UL */
  id = 31;
  x = 0x12340000UL;
  y = 0x12330000UL;
  e = 1;
  t_le();
  /* 32: 0x80000000UL <= 0x7FFFFFFFUL */
  id = 32;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 1;
  t_le();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
