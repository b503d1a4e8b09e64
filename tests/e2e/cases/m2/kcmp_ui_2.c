/* compares of unsigned int with constants (written by gencases.py) */
unsigned int x, y;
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
  if (x == 0x100U)
    r |= 1;
  if (x != 0x100U)
    r |= 2;
  if (x < 0x100U)
    r |= 4;
  if (x >= 0x100U)
    r |= 8;
  if (x > 0x100U)
    r |= 16;
  if (x <= 0x100U)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned int v;
  v = x;
  r = 0;
  if (v == 0x1FFU)
    r |= 1;
  if (v != 0x1FFU)
    r |= 2;
  if (v < 0x1FFU)
    r |= 4;
  if (v >= 0x1FFU)
    r |= 8;
  if (v > 0x1FFU)
    r |= 16;
  if (v <= 0x1FFU)
    r |= 32;
  check();
}
void t_2p(unsigned int v) {
  r = 0;
  if (v == 0x1234U)
    r |= 1;
  if (v != 0x1234U)
    r |= 2;
  if (v < 0x1234U)
    r |= 4;
  if (v >= 0x1234U)
    r |= 8;
  if (v > 0x1234U)
    r |= 16;
  if (v <= 0x1234U)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == 0x1200U)
    r |= 1;
  if (x != 0x1200U)
    r |= 2;
  if (x < 0x1200U)
    r |= 4;
  if (x >= 0x1200U)
    r |= 8;
  if (x > 0x1200U)
    r |= 16;
  if (x <= 0x1200U)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 0xFFU against 0x100U */
  id = 1;
  x = 0xFFU;
  e = 38;
  t_0();
  /* 2: 0x100U against 0x100U */
  id = 2;
  x = 0x100U;
  e = 41;
  t_0();
  /* 3: 0x101U against 0x100U */
  id = 3;
  x = 0x101U;
  e = 26;
  t_0();
  /* 4: 0x0U against 0x100U */
  id = 4;
  x = 0x0U;
  e = 38;
  t_0();
  /* 5: 0x8100U against 0x100U */
  id = 5;
  x = 0x8100U;
  e = 26;
  t_0();
  /* 6: 0xFFFFU against 0x100U */
  id = 6;
  x = 0xFFFFU;
  e = 26;
  t_0();
  /* 7: 0x1FEU against 0x1FFU */
  id = 7;
  x = 0x1FEU;
  e = 38;
  t_1();
  /* 8: 0x1FFU against 0x1FFU */
  id = 8;
  x = 0x1FFU;
  e = 41;
  t_1();
  /* 9: 0x200U against 0x1FFU */
  id = 9;
  x = 0x200U;
  e = 26;
  t_1();
  /* 10: 0xFFU against 0x1FFU */
  id = 10;
  x = 0xFFU;
  e = 38;
  t_1();
  /* 11: 0x81FFU against 0x1FFU */
  id = 11;
  x = 0x81FFU;
  e = 26;
  t_1();
  /* 12: 0x0U against 0x1FFU */
  id = 12;
  x = 0x0U;
  e = 38;
  t_1();
  /* 13: 0xFFFFU against 0x1FFU */
  id = 13;
  x = 0xFFFFU;
  e = 26;
  t_1();
  /* 14: 0x1233U against 0x1234U */
  id = 14;
  x = 0x1233U;
  e = 38;
  t_2();
  /* 15: 0x1234U against 0x1234U */
  id = 15;
  x = 0x1234U;
  e = 41;
  t_2();
  /* 16: 0x1235U against 0x1234U */
  id = 16;
  x = 0x1235U;
  e = 26;
  t_2();
  /* 17: 0x1334U against 0x1234U */
  id = 17;
  x = 0x1334U;
  e = 26;
  t_2();
  /* 18: 0x9234U against 0x1234U */
  id = 18;
  x = 0x9234U;
  e = 26;
  t_2();
  /* 19: 0x0U against 0x1234U */
  id = 19;
  x = 0x0U;
  e = 38;
  t_2();
  /* 20: 0xFFFFU against 0x1234U */
  id = 20;
  x = 0xFFFFU;
  e = 26;
  t_2();
  /* 21: 0x11FFU against 0x1200U */
  id = 21;
  x = 0x11FFU;
  e = 38;
  t_3();
  /* 22: 0x1200U against 0x1200U */
  id = 22;
  x = 0x1200U;
  e = 41;
  t_3();
  /* 23: 0x1201U against 0x1200U */
  id = 23;
  x = 0x1201U;
  e = 26;
  t_3();
  /* 24: 0x1300U against 0x1200U */
  id = 24;
  x = 0x1300U;
  e = 26;
  t_3();
  /* 25: 0x9200U against 0x1200U */
  id = 25;
  x = 0x9200U;
  e = 26;
  t_3();
  /* 26: 0x0U against 0x1200U */
  id = 26;
  x = 0x0U;
  e = 38;
  t_3();
  /* 27: 0xFFFFU against 0x1200U */
  id = 27;
  x = 0xFFFFU;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
