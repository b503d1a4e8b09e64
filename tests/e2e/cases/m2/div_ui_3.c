/* / of unsigned int (written by gencases.py) */
unsigned int x, y;
unsigned int r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_op(void) {
  r = x / y;
  check();
}
void t_as(void) {
  r = x;
  r /= y;
  check();
}
void t_loc(void) {
  unsigned int l;
  l = x;
  l /= y;
  r = l;
  check();
}
unsigned int t_par(unsigned int a, unsigned int b) {
  a /= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x / 0x0U;
  check();
}
void t_k1(void) {
  r = x / 0x1U;
  check();
}
void t_k2(void) {
  r = x / 0x2U;
  check();
}
void t_k8(void) {
  r = x / 0x8U;
  check();
}
void t_k3(void) {
  r = x / 0x3U;
  check();
}
void t_k10(void) {
  r = x / 0xAU;
  check();
}
void t_k255(void) {
  r = x / 0xFFU;
  check();
}
void t_k32768(void) {
  r = x / 0x8000U;
  check();
}
void main(void) {
  /* 1: 0xFFFFU / 0x2U */
  id = 1;
  x = 0xFFFFU;
  e = 0x7FFFU;
  t_k2();
  /* 2: 0xFFFFU / 0x2U */
  id = 2;
  x = 0xFFFFU;
  e = 0x7FFFU;
  t_k2();
  /* 3: 0x4567U / 0x2U */
  id = 3;
  x = 0x4567U;
  e = 0x22B3U;
  t_k2();
  /* 4: 0xFFFFU / 0x8U */
  id = 4;
  x = 0xFFFFU;
  e = 0x1FFFU;
  t_k8();
  /* 5: 0xFFFFU / 0x8U */
  id = 5;
  x = 0xFFFFU;
  e = 0x1FFFU;
  t_k8();
  /* 6: 0x4567U / 0x8U */
  id = 6;
  x = 0x4567U;
  e = 0x8ACU;
  t_k8();
  /* 7: 0xFFFFU / 0x3U */
  id = 7;
  x = 0xFFFFU;
  e = 0x5555U;
  t_k3();
  /* 8: 0xFFFFU / 0x3U */
  id = 8;
  x = 0xFFFFU;
  e = 0x5555U;
  t_k3();
  /* 9: 0x4567U / 0x3U */
  id = 9;
  x = 0x4567U;
  e = 0x1722U;
  t_k3();
  /* 10: 0xFFFFU / 0xAU */
  id = 10;
  x = 0xFFFFU;
  e = 0x1999U;
  t_k10();
  /* 11: 0xFFFFU / 0xAU */
  id = 11;
  x = 0xFFFFU;
  e = 0x1999U;
  t_k10();
  /* 12: 0x4567U / 0xAU */
  id = 12;
  x = 0x4567U;
  e = 0x6F0U;
  t_k10();
  /* 13: 0xFFFFU / 0xFFU */
  id = 13;
  x = 0xFFFFU;
  e = 0x101U;
  t_k255();
  /* 14: 0xFFFFU / 0xFFU */
  id = 14;
  x = 0xFFFFU;
  e = 0x101U;
  t_k255();
  /* 15: 0x4567U / 0xFFU */
  id = 15;
  x = 0x4567U;
  e = 0x45U;
  t_k255();
  /* 16: 0xFFFFU / 0x8000U */
  id = 16;
  x = 0xFFFFU;
  e = 0x1U;
  t_k32768();
  /* 17: 0xFFFFU / 0x8000U */
  id = 17;
  x = 0xFFFFU;
  e = 0x1U;
  t_k32768();
  /* 18: 0x4567U / 0x8000U */
  id = 18;
  x = 0x4567U;
  e = 0x0U;
  t_k32768();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
