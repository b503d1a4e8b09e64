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
  if (x == 0xFF00FFUL)
    r |= 1;
  if (x != 0xFF00FFUL)
    r |= 2;
  if (x < 0xFF00FFUL)
    r |= 4;
  if (x >= 0xFF00FFUL)
    r |= 8;
  if (x > 0xFF00FFUL)
    r |= 16;
  if (x <= 0xFF00FFUL)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned long v;
  v = x;
  r = 0;
  if (v == 0x80000000UL)
    r |= 1;
  if (v != 0x80000000UL)
    r |= 2;
  if (v < 0x80000000UL)
    r |= 4;
  if (v >= 0x80000000UL)
    r |= 8;
  if (v > 0x80000000UL)
    r |= 16;
  if (v <= 0x80000000UL)
    r |= 32;
  check();
}
void t_2p(unsigned long v) {
  r = 0;
  if (v == 0x7FFFFFFFUL)
    r |= 1;
  if (v != 0x7FFFFFFFUL)
    r |= 2;
  if (v < 0x7FFFFFFFUL)
    r |= 4;
  if (v >= 0x7FFFFFFFUL)
    r |= 8;
  if (v > 0x7FFFFFFFUL)
    r |= 16;
  if (v <= 0x7FFFFFFFUL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == 0xFFFFFFFEUL)
    r |= 1;
  if (x != 0xFFFFFFFEUL)
    r |= 2;
  if (x < 0xFFFFFFFEUL)
    r |= 4;
  if (x >= 0xFFFFFFFEUL)
    r |= 8;
  if (x > 0xFFFFFFFEUL)
    r |= 16;
  if (x <= 0xFFFFFFFEUL)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 0xFF00FEUL against 0xFF00FFUL */
  id = 1;
  x = 0xFF00FEUL;
  e = 38;
  t_0();
  /* 2: 0xFF00FFUL against 0xFF00FFUL */
  id = 2;
  x = 0xFF00FFUL;
  e = 41;
  t_0();
  /* 3: 0xFF0100UL against 0xFF00FFUL */
  id = 3;
  x = 0xFF0100UL;
  e = 26;
  t_0();
  /* 4: 0xFF01FFUL against 0xFF00FFUL */
  id = 4;
  x = 0xFF01FFUL;
  e = 26;
  t_0();
  /* 5: 0xFE00FFUL against 0xFF00FFUL */
  id = 5;
  x = 0xFE00FFUL;
  e = 38;
  t_0();
  /* 6: 0x1FF00FFUL against 0xFF00FFUL */
  id = 6;
  x = 0x1FF00FFUL;
  e = 26;
  t_0();
  /* 7: 0x80FF00FFUL against 0xFF00FFUL */
  id = 7;
  x = 0x80FF00FFUL;
  e = 26;
  t_0();
  /* 8: 0x0UL against 0xFF00FFUL */
  id = 8;
  x = 0x0UL;
  e = 38;
  t_0();
  /* 9: 0xFFFFFFFFUL against 0xFF00FFUL */
  id = 9;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_0();
  /* 10: 0x7FFFFFFFUL against 0x80000000UL */
  id = 10;
  x = 0x7FFFFFFFUL;
  e = 38;
  t_1();
  /* 11: 0x80000000UL against 0x80000000UL */
  id = 11;
  x = 0x80000000UL;
  e = 41;
  t_1();
  /* 12: 0x80000001UL against 0x80000000UL */
  id = 12;
  x = 0x80000001UL;
  e = 26;
  t_1();
  /* 13: 0x80000100UL against 0x80000000UL */
  id = 13;
  x = 0x80000100UL;
  e = 26;
  t_1();
  /* 14: 0x80010000UL against 0x80000000UL */
  id = 14;
  x = 0x80010000UL;
  e = 26;
  t_1();
  /* 15: 0x81000000UL against 0x80000000UL */
  id = 15;
  x = 0x81000000UL;
  e = 26;
  t_1();
  /* 16: 0x0UL against 0x80000000UL */
  id = 16;
  x = 0x0UL;
  e = 38;
  t_1();
  /* 17: 0xFFFFFFFFUL against 0x80000000UL */
  id = 17;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_1();
  /* 18: 0x7FFFFFFEUL against 0x7FFFFFFFUL */
  id = 18;
  x = 0x7FFFFFFEUL;
  e = 38;
  t_2();
  /* 19: 0x7FFFFFFFUL against 0x7FFFFFFFUL */
  id = 19;
  x = 0x7FFFFFFFUL;
  e = 41;
  t_2();
  /* 20: 0x80000000UL against 0x7FFFFFFFUL */
  id = 20;
  x = 0x80000000UL;
  e = 26;
  t_2();
  /* 21: 0x7FFFFEFFUL against 0x7FFFFFFFUL */
  id = 21;
  x = 0x7FFFFEFFUL;
  e = 38;
  t_2();
  /* 22: 0x7FFEFFFFUL against 0x7FFFFFFFUL */
  id = 22;
  x = 0x7FFEFFFFUL;
  e = 38;
  t_2();
  /* 23: 0x7EFFFFFFUL against 0x7FFFFFFFUL */
  id = 23;
  x = 0x7EFFFFFFUL;
  e = 38;
  t_2();
  /* 24: 0xFFFFFFFFUL against 0x7FFFFFFFUL */
  id = 24;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_2();
  /* 25: 0x0UL against 0x7FFFFFFFUL */
  id = 25;
  x = 0x0UL;
  e = 38;
  t_2();
  /* 26: 0xFFFFFFFDUL against 0xFFFFFFFEUL */
  id = 26;
  x = 0xFFFFFFFDUL;
  e = 38;
  t_3();
  /* 27: 0xFFFFFFFEUL against 0xFFFFFFFEUL */
  id = 27;
  x = 0xFFFFFFFEUL;
  e = 41;
  t_3();
  /* 28: 0xFFFFFFFFUL against 0xFFFFFFFEUL */
  id = 28;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_3();
  /* 29: 0xFFFFFEFEUL against 0xFFFFFFFEUL */
  id = 29;
  x = 0xFFFFFEFEUL;
  e = 38;
  t_3();
  /* 30: 0xFFFEFFFEUL against 0xFFFFFFFEUL */
  id = 30;
  x = 0xFFFEFFFEUL;
  e = 38;
  t_3();
  /* 31: 0xFEFFFFFEUL against 0xFFFFFFFEUL */
  id = 31;
  x = 0xFEFFFFFEUL;
  e = 38;
  t_3();
  /* 32: 0x7FFFFFFEUL against 0xFFFFFFFEUL */
  id = 32;
  x = 0x7FFFFFFEUL;
  e = 38;
  t_3();
  /* 33: 0x0UL against 0xFFFFFFFEUL */
  id = 33;
  x = 0x0UL;
  e = 38;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
