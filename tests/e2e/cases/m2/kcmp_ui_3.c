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
  if (x == 0x8000U)
    r |= 1;
  if (x != 0x8000U)
    r |= 2;
  if (x < 0x8000U)
    r |= 4;
  if (x >= 0x8000U)
    r |= 8;
  if (x > 0x8000U)
    r |= 16;
  if (x <= 0x8000U)
    r |= 32;
  check();
}
void t_1(void) {
  unsigned int v;
  v = x;
  r = 0;
  if (v == 0x7FFFU)
    r |= 1;
  if (v != 0x7FFFU)
    r |= 2;
  if (v < 0x7FFFU)
    r |= 4;
  if (v >= 0x7FFFU)
    r |= 8;
  if (v > 0x7FFFU)
    r |= 16;
  if (v <= 0x7FFFU)
    r |= 32;
  check();
}
void t_2p(unsigned int v) {
  r = 0;
  if (v == 0xFFFEU)
    r |= 1;
  if (v != 0xFFFEU)
    r |= 2;
  if (v < 0xFFFEU)
    r |= 4;
  if (v >= 0xFFFEU)
    r |= 8;
  if (v > 0xFFFEU)
    r |= 16;
  if (v <= 0xFFFEU)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: 0x7FFFU against 0x8000U */
  id = 1;
  x = 0x7FFFU;
  e = 38;
  t_0();
  /* 2: 0x8000U against 0x8000U */
  id = 2;
  x = 0x8000U;
  e = 41;
  t_0();
  /* 3: 0x8001U against 0x8000U */
  id = 3;
  x = 0x8001U;
  e = 26;
  t_0();
  /* 4: 0x8100U against 0x8000U */
  id = 4;
  x = 0x8100U;
  e = 26;
  t_0();
  /* 5: 0x0U against 0x8000U */
  id = 5;
  x = 0x0U;
  e = 38;
  t_0();
  /* 6: 0xFFFFU against 0x8000U */
  id = 6;
  x = 0xFFFFU;
  e = 26;
  t_0();
  /* 7: 0x7FFEU against 0x7FFFU */
  id = 7;
  x = 0x7FFEU;
  e = 38;
  t_1();
  /* 8: 0x7FFFU against 0x7FFFU */
  id = 8;
  x = 0x7FFFU;
  e = 41;
  t_1();
  /* 9: 0x8000U against 0x7FFFU */
  id = 9;
  x = 0x8000U;
  e = 26;
  t_1();
  /* 10: 0x7EFFU against 0x7FFFU */
  id = 10;
  x = 0x7EFFU;
  e = 38;
  t_1();
  /* 11: 0xFFFFU against 0x7FFFU */
  id = 11;
  x = 0xFFFFU;
  e = 26;
  t_1();
  /* 12: 0x0U against 0x7FFFU */
  id = 12;
  x = 0x0U;
  e = 38;
  t_1();
  /* 13: 0xFFFDU against 0xFFFEU */
  id = 13;
  x = 0xFFFDU;
  e = 38;
  t_2();
  /* 14: 0xFFFEU against 0xFFFEU */
  id = 14;
  x = 0xFFFEU;
  e = 41;
  t_2();
  /* 15: 0xFFFFU against 0xFFFEU */
  id = 15;
  x = 0xFFFFU;
  e = 26;
  t_2();
  /* 16: 0xFEFEU against 0xFFFEU */
  id = 16;
  x = 0xFEFEU;
  e = 38;
  t_2();
  /* 17: 0x7FFEU against 0xFFFEU */
  id = 17;
  x = 0x7FFEU;
  e = 38;
  t_2();
  /* 18: 0x0U against 0xFFFEU */
  id = 18;
  x = 0x0U;
  e = 38;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
