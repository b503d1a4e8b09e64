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
  if (x == 0x0U)
    r |= 1;
  if (x != 0x0U)
    r |= 2;
  if (x < 0x0U)
    r |= 4;
  if (x >= 0x0U)
    r |= 8;
  if (x > 0x0U)
    r |= 16;
  if (x <= 0x0U)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned int v;
  v = x;
  r = 0;
  if (v == 0x1U)
    r |= 1;
  if (v != 0x1U)
    r |= 2;
  if (v < 0x1U)
    r |= 4;
  if (v >= 0x1U)
    r |= 8;
  if (v > 0x1U)
    r |= 16;
  if (v <= 0x1U)
    r |= 32;
  check();
}
void t_2p(unsigned int v) {
  r = 0;
  if (v == 0x80U)
    r |= 1;
  if (v != 0x80U)
    r |= 2;
  if (v < 0x80U)
    r |= 4;
  if (v >= 0x80U)
    r |= 8;
  if (v > 0x80U)
    r |= 16;
  if (v <= 0x80U)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == 0xFFU)
    r |= 1;
  if (x != 0xFFU)
    r |= 2;
  if (x < 0xFFU)
    r |= 4;
  if (x >= 0xFFU)
    r |= 8;
  if (x > 0xFFU)
    r |= 16;
  if (x <= 0xFFU)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 0xFFFFU against 0x0U */
  id = 1;
  x = 0xFFFFU;
  e = 26;
  t_0();
  /* 2: 0x0U against 0x0U */
  id = 2;
  x = 0x0U;
  e = 41;
  t_0();
  /* 3: 0x1U against 0x0U */
  id = 3;
  x = 0x1U;
  e = 26;
  t_0();
  /* 4: 0x100U against 0x0U */
  id = 4;
  x = 0x100U;
  e = 26;
  t_0();
  /* 5: 0x8000U against 0x0U */
  id = 5;
  x = 0x8000U;
  e = 26;
  t_0();
  /* 6: 0x0U against 0x1U */
  id = 6;
  x = 0x0U;
  e = 38;
  t_1();
  /* 7: 0x1U against 0x1U */
  id = 7;
  x = 0x1U;
  e = 41;
  t_1();
  /* 8: 0x2U against 0x1U */
  id = 8;
  x = 0x2U;
  e = 26;
  t_1();
  /* 9: 0x101U against 0x1U */
  id = 9;
  x = 0x101U;
  e = 26;
  t_1();
  /* 10: 0x8001U against 0x1U */
  id = 10;
  x = 0x8001U;
  e = 26;
  t_1();
  /* 11: 0xFFFFU against 0x1U */
  id = 11;
  x = 0xFFFFU;
  e = 26;
  t_1();
  /* 12: 0x7FU against 0x80U */
  id = 12;
  x = 0x7FU;
  e = 38;
  t_2();
  /* 13: 0x80U against 0x80U */
  id = 13;
  x = 0x80U;
  e = 41;
  t_2();
  /* 14: 0x81U against 0x80U */
  id = 14;
  x = 0x81U;
  e = 26;
  t_2();
  /* 15: 0x180U against 0x80U */
  id = 15;
  x = 0x180U;
  e = 26;
  t_2();
  /* 16: 0x8080U against 0x80U */
  id = 16;
  x = 0x8080U;
  e = 26;
  t_2();
  /* 17: 0x0U against 0x80U */
  id = 17;
  x = 0x0U;
  e = 38;
  t_2();
  /* 18: 0xFFFFU against 0x80U */
  id = 18;
  x = 0xFFFFU;
  e = 26;
  t_2();
  /* 19: 0xFEU against 0xFFU */
  id = 19;
  x = 0xFEU;
  e = 38;
  t_3();
  /* 20: 0xFFU against 0xFFU */
  id = 20;
  x = 0xFFU;
  e = 41;
  t_3();
  /* 21: 0x100U against 0xFFU */
  id = 21;
  x = 0x100U;
  e = 26;
  t_3();
  /* 22: 0x1FFU against 0xFFU */
  id = 22;
  x = 0x1FFU;
  e = 26;
  t_3();
  /* 23: 0x80FFU against 0xFFU */
  id = 23;
  x = 0x80FFU;
  e = 26;
  t_3();
  /* 24: 0x0U against 0xFFU */
  id = 24;
  x = 0x0U;
  e = 38;
  t_3();
  /* 25: 0xFFFFU against 0xFFU */
  id = 25;
  x = 0xFFFFU;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
