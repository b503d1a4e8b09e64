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
  if (x == 0x100UL)
    r |= 1;
  if (x != 0x100UL)
    r |= 2;
  if (x < 0x100UL)
    r |= 4;
  if (x >= 0x100UL)
    r |= 8;
  if (x > 0x100UL)
    r |= 16;
  if (x <= 0x100UL)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned long v;
  v = x;
  r = 0;
  if (v == 0x1FFUL)
    r |= 1;
  if (v != 0x1FFUL)
    r |= 2;
  if (v < 0x1FFUL)
    r |= 4;
  if (v >= 0x1FFUL)
    r |= 8;
  if (v > 0x1FFUL)
    r |= 16;
  if (v <= 0x1FFUL)
    r |= 32;
  check();
}
void t_2p(unsigned long v) {
  r = 0;
  if (v == 0x1234UL)
    r |= 1;
  if (v != 0x1234UL)
    r |= 2;
  if (v < 0x1234UL)
    r |= 4;
  if (v >= 0x1234UL)
    r |= 8;
  if (v > 0x1234UL)
    r |= 16;
  if (v <= 0x1234UL)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == 0x10000UL)
    r |= 1;
  if (x != 0x10000UL)
    r |= 2;
  if (x < 0x10000UL)
    r |= 4;
  if (x >= 0x10000UL)
    r |= 8;
  if (x > 0x10000UL)
    r |= 16;
  if (x <= 0x10000UL)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 0xFFUL against 0x100UL */
  id = 1;
  x = 0xFFUL;
  e = 38;
  t_0();
  /* 2: 0x100UL against 0x100UL */
  id = 2;
  x = 0x100UL;
  e = 41;
  t_0();
  /* 3: 0x101UL against 0x100UL */
  id = 3;
  x = 0x101UL;
  e = 26;
  t_0();
  /* 4: 0x0UL against 0x100UL */
  id = 4;
  x = 0x0UL;
  e = 38;
  t_0();
  /* 5: 0x10100UL against 0x100UL */
  id = 5;
  x = 0x10100UL;
  e = 26;
  t_0();
  /* 6: 0x1000100UL against 0x100UL */
  id = 6;
  x = 0x1000100UL;
  e = 26;
  t_0();
  /* 7: 0x80000100UL against 0x100UL */
  id = 7;
  x = 0x80000100UL;
  e = 26;
  t_0();
  /* 8: 0xFFFFFFFFUL against 0x100UL */
  id = 8;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_0();
  /* 9: 0x1FEUL against 0x1FFUL */
  id = 9;
  x = 0x1FEUL;
  e = 38;
  t_1();
  /* 10: 0x1FFUL against 0x1FFUL */
  id = 10;
  x = 0x1FFUL;
  e = 41;
  t_1();
  /* 11: 0x200UL against 0x1FFUL */
  id = 11;
  x = 0x200UL;
  e = 26;
  t_1();
  /* 12: 0xFFUL against 0x1FFUL */
  id = 12;
  x = 0xFFUL;
  e = 38;
  t_1();
  /* 13: 0x101FFUL against 0x1FFUL */
  id = 13;
  x = 0x101FFUL;
  e = 26;
  t_1();
  /* 14: 0x10001FFUL against 0x1FFUL */
  id = 14;
  x = 0x10001FFUL;
  e = 26;
  t_1();
  /* 15: 0x800001FFUL against 0x1FFUL */
  id = 15;
  x = 0x800001FFUL;
  e = 26;
  t_1();
  /* 16: 0x0UL against 0x1FFUL */
  id = 16;
  x = 0x0UL;
  e = 38;
  t_1();
  /* 17: 0xFFFFFFFFUL against 0x1FFUL */
  id = 17;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_1();
  /* 18: 0x1233UL against 0x1234UL */
  id = 18;
  x = 0x1233UL;
  e = 38;
  t_2();
  /* 19: 0x1234UL against 0x1234UL */
  id = 19;
  x = 0x1234UL;
  e = 41;
  t_2();
  /* 20: 0x1235UL against 0x1234UL */
  id = 20;
  x = 0x1235UL;
  e = 26;
  t_2();
  /* 21: 0x1334UL against 0x1234UL */
  id = 21;
  x = 0x1334UL;
  e = 26;
  t_2();
  /* 22: 0x11234UL against 0x1234UL */
  id = 22;
  x = 0x11234UL;
  e = 26;
  t_2();
  /* 23: 0x1001234UL against 0x1234UL */
  id = 23;
  x = 0x1001234UL;
  e = 26;
  t_2();
  /* 24: 0x80001234UL against 0x1234UL */
  id = 24;
  x = 0x80001234UL;
  e = 26;
  t_2();
  /* 25: 0x0UL against 0x1234UL */
  id = 25;
  x = 0x0UL;
  e = 38;
  t_2();
  /* 26: 0xFFFFFFFFUL against 0x1234UL */
  id = 26;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_2();
  /* 27: 0xFFFFUL against 0x10000UL */
  id = 27;
  x = 0xFFFFUL;
  e = 38;
  t_3();
  /* 28: 0x10000UL against 0x10000UL */
  id = 28;
  x = 0x10000UL;
  e = 41;
  t_3();
  /* 29: 0x10001UL against 0x10000UL */
  id = 29;
  x = 0x10001UL;
  e = 26;
  t_3();
  /* 30: 0x10100UL against 0x10000UL */
  id = 30;
  x = 0x10100UL;
  e = 26;
  t_3();
  /* 31: 0x0UL against 0x10000UL */
  id = 31;
  x = 0x0UL;
  e = 38;
  t_3();
  /* 32: 0x1010000UL against 0x10000UL */
  id = 32;
  x = 0x1010000UL;
  e = 26;
  t_3();
  /* 33: 0x80010000UL against 0x10000UL */
  id = 33;
  x = 0x80010000UL;
  e = 26;
  t_3();
  /* 34: 0xFFFFFFFFUL against 0x10000UL */
  id = 34;
  x = 0xFFFFFFFFUL;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
