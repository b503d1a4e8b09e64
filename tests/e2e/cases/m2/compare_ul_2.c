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
  /* 1: 0x0UL == 0x1UL */
  id = 1;
  x = 0x0UL;
  y = 0x1UL;
  e = 1;
  t_eq();
  /* 2: 0x1UL == 0x0UL */
  id = 2;
  x = 0x1UL;
  y = 0x0UL;
  e = 1;
  t_eq();
  /* 3: 0xFFFFFFFFUL == 0xFFFFFFFFUL */
  id = 3;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 2;
  t_eq();
  /* 4: 0xFFFFFFFFUL == 0x2UL */
  id = 4;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 1;
  t_eq();
  /* 5: 0x7FUL == 0x80UL */
  id = 5;
  x = 0x7FUL;
  y = 0x80UL;
  e = 1;
  t_eq();
  /* 6: 0x12345678UL == 0x12345679UL */
  id = 6;
  x = 0x12345678UL;
  y = 0x12345679UL;
  e = 1;
  t_eq();
  /* 7: 0x12340000UL == 0x12330000UL */
  id = 7;
  x = 0x12340000UL;
  y = 0x12330000UL;
  e = 1;
  t_eq();
  /* 8: 0x80000000UL == 0x7FFFFFFFUL */
  id = 8;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 1;
  t_eq();
  /* 9: 0x0UL != 0x1UL */
  id = 9;
  x = 0x0UL;
  y = 0x1UL;
  e = 2;
  t_ne();
  /* 10: 0x1UL != 0x0UL */
  id = 10;
  x = 0x1UL;
  y = 0x0UL;
  e = 2;
  t_ne();
  /* 11: 0xFFFFFFFFUL != 0xFFFFFFFFUL */
  id = 11;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 1;
  t_ne();
  /* 12: 0xFFFFFFFFUL != 0x2UL */
  id = 12;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 2;
  t_ne();
  /* 13: 0x7FUL != 0x80UL */
  id = 13;
  x = 0x7FUL;
  y = 0x80UL;
  e = 2;
  t_ne();
  /* 14: 0x12345678UL != 0x12345679UL */
  id = 14;
  x = 0x12345678UL;
  y = 0x12345679UL;
  e = 2;
  t_ne();
  /* 15: 0x12340000UL != 0x12330000UL */
  id = 15;
  x = 0x12340000UL;
  y = 0x12330000UL;
  e = 2;
  t_ne();
  /* 16: 0x80000000UL != 0x7FFFFFFFUL */
  id = 16;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 2;
  t_ne();
  /* 17: 0x0UL == 0 */
  id = 17;
  x = 0x0UL;
  e = 2;
  t_z();
  /* 18: 0x0UL < 0x10000 */
  id = 18;
  x = 0x0UL;
  e = 2;
  t_k();
  /* 19: 0x1UL == 0 */
  id = 19;
  x = 0x1UL;
  e = 1;
  t_z();
  /* 20: 0x1UL < 0x10000 */
  id = 20;
  x = 0x1UL;
  e = 2;
  t_k();
  /* 21: 0x10000UL == 0 */
  id = 21;
  x = 0x10000UL;
  e = 1;
  t_z();
  /* 22: 0x10000UL < 0x10000 */
  id = 22;
  x = 0x10000UL;
  e = 1;
  t_k();
  /* 23: 0xFFFFUL == 0 */
  id = 23;
  x = 0xFFFFUL;
  e = 1;
  t_z();
  /* 24: 0xFFFFUL < 0x10000 */
  id = 24;
  x = 0xFFFFUL;
  e = 2;
  t_k();
  /* 25: 0xFFFFFFFFUL == 0 */
  id = 25;
  x = 0xFFFFFFFFUL;
  e = 1;
  t_z();
  /* 26: 0xFFFFFFFFUL < 0x10000 */
  id = 26;
  x = 0xFFFFFFFFUL;
  e = 1;
  t_k();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
