/* compares of unsigned long with constants (written by gencases.py) */
unsigned long x, y;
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
  if (x == 0x0UL)
    r |= 1;
  if (x != 0x0UL)
    r |= 2;
  if (x < 0x0UL)
    r |= 4;
  if (x >= 0x0UL)
    r |= 8;
  if (x > 0x0UL)
    r |= 16;
  if (x <= 0x0UL)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned long v;
  v = x;
  r = 0;
  if (v == 0x1UL)
    r |= 1;
  if (v != 0x1UL)
    r |= 2;
  if (v < 0x1UL)
    r |= 4;
  if (v >= 0x1UL)
    r |= 8;
  if (v > 0x1UL)
    r |= 16;
  if (v <= 0x1UL)
    r |= 32;
  check();
}
void t_2p(unsigned long v) {
  r = 0;
  if (v == 0x80UL)
    r |= 1;
  if (v != 0x80UL)
    r |= 2;
  if (v < 0x80UL)
    r |= 4;
  if (v >= 0x80UL)
    r |= 8;
  if (v > 0x80UL)
    r |= 16;
  if (v <= 0x80UL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == 0xFFUL)
    r |= 1;
  if (x != 0xFFUL)
    r |= 2;
  if (x < 0xFFUL)
    r |= 4;
  if (x >= 0xFFUL)
    r |= 8;
  if (x > 0xFFUL)
    r |= 16;
  if (x <= 0xFFUL)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 0xFFFFFFFFUL against 0x0UL */
  id = 1;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_0();
  /* 2: 0x0UL against 0x0UL */
  id = 2;
  x = 0x0UL;
  e = 41;
  t_0();
  /* 3: 0x1UL against 0x0UL */
  id = 3;
  x = 0x1UL;
  e = 26;
  t_0();
  /* 4: 0x100UL against 0x0UL */
  id = 4;
  x = 0x100UL;
  e = 26;
  t_0();
  /* 5: 0x10000UL against 0x0UL */
  id = 5;
  x = 0x10000UL;
  e = 26;
  t_0();
  /* 6: 0x1000000UL against 0x0UL */
  id = 6;
  x = 0x1000000UL;
  e = 26;
  t_0();
  /* 7: 0x80000000UL against 0x0UL */
  id = 7;
  x = 0x80000000UL;
  e = 26;
  t_0();
  /* 8: 0x0UL against 0x1UL */
  id = 8;
  x = 0x0UL;
  e = 38;
  t_1();
  /* 9: 0x1UL against 0x1UL */
  id = 9;
  x = 0x1UL;
  e = 41;
  t_1();
  /* 10: 0x2UL against 0x1UL */
  id = 10;
  x = 0x2UL;
  e = 26;
  t_1();
  /* 11: 0x101UL against 0x1UL */
  id = 11;
  x = 0x101UL;
  e = 26;
  t_1();
  /* 12: 0x10001UL against 0x1UL */
  id = 12;
  x = 0x10001UL;
  e = 26;
  t_1();
  /* 13: 0x1000001UL against 0x1UL */
  id = 13;
  x = 0x1000001UL;
  e = 26;
  t_1();
  /* 14: 0x80000001UL against 0x1UL */
  id = 14;
  x = 0x80000001UL;
  e = 26;
  t_1();
  /* 15: 0xFFFFFFFFUL against 0x1UL */
  id = 15;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_1();
  /* 16: 0x7FUL against 0x80UL */
  id = 16;
  x = 0x7FUL;
  e = 38;
  t_2();
  /* 17: 0x80UL against 0x80UL */
  id = 17;
  x = 0x80UL;
  e = 41;
  t_2();
  /* 18: 0x81UL against 0x80UL */
  id = 18;
  x = 0x81UL;
  e = 26;
  t_2();
  /* 19: 0x180UL against 0x80UL */
  id = 19;
  x = 0x180UL;
  e = 26;
  t_2();
  /* 20: 0x10080UL against 0x80UL */
  id = 20;
  x = 0x10080UL;
  e = 26;
  t_2();
  /* 21: 0x1000080UL against 0x80UL */
  id = 21;
  x = 0x1000080UL;
  e = 26;
  t_2();
  /* 22: 0x80000080UL against 0x80UL */
  id = 22;
  x = 0x80000080UL;
  e = 26;
  t_2();
  /* 23: 0x0UL against 0x80UL */
  id = 23;
  x = 0x0UL;
  e = 38;
  t_2();
  /* 24: 0xFFFFFFFFUL against 0x80UL */
  id = 24;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_2();
  /* 25: 0xFEUL against 0xFFUL */
  id = 25;
  x = 0xFEUL;
  e = 38;
  t_3();
  /* 26: 0xFFUL against 0xFFUL */
  id = 26;
  x = 0xFFUL;
  e = 41;
  t_3();
  /* 27: 0x100UL against 0xFFUL */
  id = 27;
  x = 0x100UL;
  e = 26;
  t_3();
  /* 28: 0x1FFUL against 0xFFUL */
  id = 28;
  x = 0x1FFUL;
  e = 26;
  t_3();
  /* 29: 0x100FFUL against 0xFFUL */
  id = 29;
  x = 0x100FFUL;
  e = 26;
  t_3();
  /* 30: 0x10000FFUL against 0xFFUL */
  id = 30;
  x = 0x10000FFUL;
  e = 26;
  t_3();
  /* 31: 0x800000FFUL against 0xFFUL */
  id = 31;
  x = 0x800000FFUL;
  e = 26;
  t_3();
  /* 32: 0x0UL against 0xFFUL */
  id = 32;
  x = 0x0UL;
  e = 38;
  t_3();
  /* 33: 0xFFFFFFFFUL against 0xFFUL */
  id = 33;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
