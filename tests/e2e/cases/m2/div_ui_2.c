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
  /* 1: 0x80U / 0x2U = 0x40U */
  id = 1;
  x = 0x80U;
  y = 0x2U;
  e = 0x40U;
  t_as();
  /* 2: 0x80U / 0xFFFFU = 0x0U */
  id = 2;
  x = 0x80U;
  y = 0xFFFFU;
  e = 0x0U;
  t_loc();
  /* 3: 0x80U / 0xFFFEU = 0x0U */
  id = 3;
  x = 0x80U;
  y = 0xFFFEU;
  e = 0x0U;
  t_pa();
  /* 4: 0x80U / 0x3U = 0x2AU */
  id = 4;
  x = 0x80U;
  y = 0x3U;
  e = 0x2AU;
  t_op();
  /* 5: 0x80U / 0xFFU = 0x0U */
  id = 5;
  x = 0x80U;
  y = 0xFFU;
  e = 0x0U;
  t_as();
  /* 6: 0x80U / 0xFF80U = 0x0U */
  id = 6;
  x = 0x80U;
  y = 0xFF80U;
  e = 0x0U;
  t_loc();
  /* 7: 0x80U / 0x7U = 0x12U */
  id = 7;
  x = 0x80U;
  y = 0x7U;
  e = 0x12U;
  t_pa();
  /* 8: 0x80U / 0x100U = 0x0U */
  id = 8;
  x = 0x80U;
  y = 0x100U;
  e = 0x0U;
  t_op();
  /* 9: 0x1234U / 0x0U = 0x0U */
  id = 9;
  x = 0x1234U;
  y = 0x0U;
  e = 0x0U;
  t_as();
  /* 10: 0x1234U / 0x1U = 0x1234U */
  id = 10;
  x = 0x1234U;
  y = 0x1U;
  e = 0x1234U;
  t_loc();
  /* 11: 0x1234U / 0x2U = 0x91AU */
  id = 11;
  x = 0x1234U;
  y = 0x2U;
  e = 0x91AU;
  t_pa();
  /* 12: 0x1234U / 0xFFFFU = 0x0U */
  id = 12;
  x = 0x1234U;
  y = 0xFFFFU;
  e = 0x0U;
  t_op();
  /* 13: 0x1234U / 0xFFFEU = 0x0U */
  id = 13;
  x = 0x1234U;
  y = 0xFFFEU;
  e = 0x0U;
  t_as();
  /* 14: 0x1234U / 0x3U = 0x611U */
  id = 14;
  x = 0x1234U;
  y = 0x3U;
  e = 0x611U;
  t_loc();
  /* 15: 0x1234U / 0xFFU = 0x12U */
  id = 15;
  x = 0x1234U;
  y = 0xFFU;
  e = 0x12U;
  t_pa();
  /* 16: 0x1234U / 0xFF80U = 0x0U */
  id = 16;
  x = 0x1234U;
  y = 0xFF80U;
  e = 0x0U;
  t_op();
  /* 17: 0x1234U / 0x7U = 0x299U */
  id = 17;
  x = 0x1234U;
  y = 0x7U;
  e = 0x299U;
  t_as();
  /* 18: 0x1234U / 0x100U = 0x12U */
  id = 18;
  x = 0x1234U;
  y = 0x100U;
  e = 0x12U;
  t_loc();
  /* 19: 0xB810U / 0x613BU = 0x1U */
  id = 19;
  x = 0xB810U;
  y = 0x613BU;
  e = 0x1U;
  t_pa();
  /* 20: 0x7BD6U / 0x235AU = 0x3U */
  id = 20;
  x = 0x7BD6U;
  y = 0x235AU;
  e = 0x3U;
  t_op();
  /* 21: 0x98EBU / 0xD581U = 0x0U */
  id = 21;
  x = 0x98EBU;
  y = 0xD581U;
  e = 0x0U;
  t_as();
  /* 22: 0xDD93U / 0x85U = 0x1AAU */
  id = 22;
  x = 0xDD93U;
  y = 0x85U;
  e = 0x1AAU;
  t_loc();
  /* 23: 0x334U / 0xC72EU = 0x0U */
  id = 23;
  x = 0x334U;
  y = 0xC72EU;
  e = 0x0U;
  t_pa();
  /* 24: 0x2B4CU / 0xA5E2U = 0x0U */
  id = 24;
  x = 0x2B4CU;
  y = 0xA5E2U;
  e = 0x0U;
  t_op();
  /* 25: 0x5539U / 0xE7U = 0x5EU */
  id = 25;
  x = 0x5539U;
  y = 0xE7U;
  e = 0x5EU;
  t_as();
  /* 26: 0xABDDU / 0x9EU = 0x116U */
  id = 26;
  x = 0xABDDU;
  y = 0x9EU;
  e = 0x116U;
  t_loc();
  /* 27: 0xFFFFU / 0x0U */
  id = 27;
  x = 0xFFFFU;
  e = 0x0U;
  t_k0();
  /* 28: 0xFFFFU / 0x0U */
  id = 28;
  x = 0xFFFFU;
  e = 0x0U;
  t_k0();
  /* 29: 0x4567U / 0x0U */
  id = 29;
  x = 0x4567U;
  e = 0x0U;
  t_k0();
  /* 30: 0xFFFFU / 0x1U */
  id = 30;
  x = 0xFFFFU;
  e = 0xFFFFU;
  t_k1();
  /* 31: 0xFFFFU / 0x1U */
  id = 31;
  x = 0xFFFFU;
  e = 0xFFFFU;
  t_k1();
  /* 32: 0x4567U / 0x1U */
  id = 32;
  x = 0x4567U;
  e = 0x4567U;
  t_k1();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
