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
  if (x == 0x1000000UL)
    r |= 1;
  if (x != 0x1000000UL)
    r |= 2;
  if (x < 0x1000000UL)
    r |= 4;
  if (x >= 0x1000000UL)
    r |= 8;
  if (x > 0x1000000UL)
    r |= 16;
  if (x <= 0x1000000UL)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned long v;
  v = x;
  r = 0;
  if (v == 0xFFFFFFUL)
    r |= 1;
  if (v != 0xFFFFFFUL)
    r |= 2;
  if (v < 0xFFFFFFUL)
    r |= 4;
  if (v >= 0xFFFFFFUL)
    r |= 8;
  if (v > 0xFFFFFFUL)
    r |= 16;
  if (v <= 0xFFFFFFUL)
    r |= 32;
  check();
}
void t_2p(unsigned long v) {
  r = 0;
  if (v == 0xFFFFFFFFUL)
    r |= 1;
  if (v != 0xFFFFFFFFUL)
    r |= 2;
  if (v < 0xFFFFFFFFUL)
    r |= 4;
  if (v >= 0xFFFFFFFFUL)
    r |= 8;
  if (v > 0xFFFFFFFFUL)
    r |= 16;
  if (v <= 0xFFFFFFFFUL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == 0x12000000UL)
    r |= 1;
  if (x != 0x12000000UL)
    r |= 2;
  if (x < 0x12000000UL)
    r |= 4;
  if (x >= 0x12000000UL)
    r |= 8;
  if (x > 0x12000000UL)
    r |= 16;
  if (x <= 0x12000000UL)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 0xFFFFFFUL against 0x1000000UL */
  id = 1;
  x = 0xFFFFFFUL;
  e = 38;
  t_0();
  /* 2: 0x1000000UL against 0x1000000UL */
  id = 2;
  x = 0x1000000UL;
  e = 41;
  t_0();
  /* 3: 0x1000001UL against 0x1000000UL */
  id = 3;
  x = 0x1000001UL;
  e = 26;
  t_0();
  /* 4: 0x1000100UL against 0x1000000UL */
  id = 4;
  x = 0x1000100UL;
  e = 26;
  t_0();
  /* 5: 0x1010000UL against 0x1000000UL */
  id = 5;
  x = 0x1010000UL;
  e = 26;
  t_0();
  /* 6: 0x0UL against 0x1000000UL */
  id = 6;
  x = 0x0UL;
  e = 38;
  t_0();
  /* 7: 0x81000000UL against 0x1000000UL */
  id = 7;
  x = 0x81000000UL;
  e = 26;
  t_0();
  /* 8: 0xFFFFFFFFUL against 0x1000000UL */
  id = 8;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_0();
  /* 9: 0xFFFFFEUL against 0xFFFFFFUL */
  id = 9;
  x = 0xFFFFFEUL;
  e = 38;
  t_1();
  /* 10: 0xFFFFFFUL against 0xFFFFFFUL */
  id = 10;
  x = 0xFFFFFFUL;
  e = 41;
  t_1();
  /* 11: 0x1000000UL against 0xFFFFFFUL */
  id = 11;
  x = 0x1000000UL;
  e = 26;
  t_1();
  /* 12: 0xFFFEFFUL against 0xFFFFFFUL */
  id = 12;
  x = 0xFFFEFFUL;
  e = 38;
  t_1();
  /* 13: 0xFEFFFFUL against 0xFFFFFFUL */
  id = 13;
  x = 0xFEFFFFUL;
  e = 38;
  t_1();
  /* 14: 0x1FFFFFFUL against 0xFFFFFFUL */
  id = 14;
  x = 0x1FFFFFFUL;
  e = 26;
  t_1();
  /* 15: 0x80FFFFFFUL against 0xFFFFFFUL */
  id = 15;
  x = 0x80FFFFFFUL;
  e = 26;
  t_1();
  /* 16: 0x0UL against 0xFFFFFFUL */
  id = 16;
  x = 0x0UL;
  e = 38;
  t_1();
  /* 17: 0xFFFFFFFFUL against 0xFFFFFFUL */
  id = 17;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_1();
  /* 18: 0xFFFFFFFEUL against 0xFFFFFFFFUL */
  id = 18;
  x = 0xFFFFFFFEUL;
  e = 38;
  t_2();
  /* 19: 0xFFFFFFFFUL against 0xFFFFFFFFUL */
  id = 19;
  x = 0xFFFFFFFFUL;
  e = 41;
  t_2();
  /* 20: 0x0UL against 0xFFFFFFFFUL */
  id = 20;
  x = 0x0UL;
  e = 38;
  t_2();
  /* 21: 0xFFFFFEFFUL against 0xFFFFFFFFUL */
  id = 21;
  x = 0xFFFFFEFFUL;
  e = 38;
  t_2();
  /* 22: 0xFFFEFFFFUL against 0xFFFFFFFFUL */
  id = 22;
  x = 0xFFFEFFFFUL;
  e = 38;
  t_2();
  /* 23: 0xFEFFFFFFUL against 0xFFFFFFFFUL */
  id = 23;
  x = 0xFEFFFFFFUL;
  e = 38;
  t_2();
  /* 24: 0x7FFFFFFFUL against 0xFFFFFFFFUL */
  id = 24;
  x = 0x7FFFFFFFUL;
  e = 38;
  t_2();
  /* 25: 0x11FFFFFFUL against 0x12000000UL */
  id = 25;
  x = 0x11FFFFFFUL;
  e = 38;
  t_3();
  /* 26: 0x12000000UL against 0x12000000UL */
  id = 26;
  x = 0x12000000UL;
  e = 41;
  t_3();
  /* 27: 0x12000001UL against 0x12000000UL */
  id = 27;
  x = 0x12000001UL;
  e = 26;
  t_3();
  /* 28: 0x12000100UL against 0x12000000UL */
  id = 28;
  x = 0x12000100UL;
  e = 26;
  t_3();
  /* 29: 0x12010000UL against 0x12000000UL */
  id = 29;
  x = 0x12010000UL;
  e = 26;
  t_3();
  /* 30: 0x13000000UL against 0x12000000UL */
  id = 30;
  x = 0x13000000UL;
  e = 26;
  t_3();
  /* 31: 0x92000000UL against 0x12000000UL */
  id = 31;
  x = 0x92000000UL;
  e = 26;
  t_3();
  /* 32: 0x0UL against 0x12000000UL */
  id = 32;
  x = 0x0UL;
  e = 38;
  t_3();
  /* 33: 0xFFFFFFFFUL against 0x12000000UL */
  id = 33;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
