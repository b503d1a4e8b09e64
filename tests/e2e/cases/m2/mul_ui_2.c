/* * of unsigned int (written by gencases.py) */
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
  r = x * y;
  check();
}
void t_as(void) {
  r = x;
  r *= y;
  check();
}
void t_loc(void) {
  unsigned int l;
  l = x;
  l *= y;
  r = l;
  check();
}
unsigned int t_par(unsigned int a, unsigned int b) {
  a *= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k2(void) {
  r = x * 0x2U;
  check();
}
void t_k3(void) {
  r = x * 0x3U;
  check();
}
void t_k8(void) {
  r = x * 0x8U;
  check();
}
void t_k10(void) {
  r = x * 0xAU;
  check();
}
void t_k255(void) {
  r = x * 0xFFU;
  check();
}
void main(void) {
  /* 1: 0x1234U * 0x0U = 0x0U */
  id = 1;
  x = 0x1234U;
  y = 0x0U;
  e = 0x0U;
  t_as();
  /* 2: 0x1234U * 0x1U = 0x1234U */
  id = 2;
  x = 0x1234U;
  y = 0x1U;
  e = 0x1234U;
  t_loc();
  /* 3: 0x1234U * 0xFFFFU = 0xEDCCU */
  id = 3;
  x = 0x1234U;
  y = 0xFFFFU;
  e = 0xEDCCU;
  t_pa();
  /* 4: 0x1234U * 0x80U = 0x1A00U */
  id = 4;
  x = 0x1234U;
  y = 0x80U;
  e = 0x1A00U;
  t_op();
  /* 5: 0x1234U * 0x1234U = 0x5A90U */
  id = 5;
  x = 0x1234U;
  y = 0x1234U;
  e = 0x5A90U;
  t_as();
  /* 6: 0x1234U * 0x3U = 0x369CU */
  id = 6;
  x = 0x1234U;
  y = 0x3U;
  e = 0x369CU;
  t_loc();
  /* 7: 0x1234U * 0xFFU = 0x21CCU */
  id = 7;
  x = 0x1234U;
  y = 0xFFU;
  e = 0x21CCU;
  t_pa();
  /* 8: 0x1234U * 0xFF80U = 0xE600U */
  id = 8;
  x = 0x1234U;
  y = 0xFF80U;
  e = 0xE600U;
  t_op();
  /* 9: 0xB2AAU * 0xF9U = 0xC75AU */
  id = 9;
  x = 0xB2AAU;
  y = 0xF9U;
  e = 0xC75AU;
  t_as();
  /* 10: 0xEA92U * 0xA22BU = 0xCA86U */
  id = 10;
  x = 0xEA92U;
  y = 0xA22BU;
  e = 0xCA86U;
  t_loc();
  /* 11: 0x5C83U * 0x9A0CU = 0x2424U */
  id = 11;
  x = 0x5C83U;
  y = 0x9A0CU;
  e = 0x2424U;
  t_pa();
  /* 12: 0x6E00U * 0x5BU = 0x1A00U */
  id = 12;
  x = 0x6E00U;
  y = 0x5BU;
  e = 0x1A00U;
  t_op();
  /* 13: 0x96D2U * 0x16F5U = 0x62FAU */
  id = 13;
  x = 0x96D2U;
  y = 0x16F5U;
  e = 0x62FAU;
  t_as();
  /* 14: 0x800AU * 0x86U = 0x53CU */
  id = 14;
  x = 0x800AU;
  y = 0x86U;
  e = 0x53CU;
  t_loc();
  /* 15: 0x32F9U * 0x9BB3U = 0x671BU */
  id = 15;
  x = 0x32F9U;
  y = 0x9BB3U;
  e = 0x671BU;
  t_pa();
  /* 16: 0xA9A9U * 0x4FU = 0x5B27U */
  id = 16;
  x = 0xA9A9U;
  y = 0x4FU;
  e = 0x5B27U;
  t_op();
  /* 17: 0xFFFFU * 0x2U */
  id = 17;
  x = 0xFFFFU;
  e = 0xFFFEU;
  t_k2();
  /* 18: 0xFFFFU * 0x2U */
  id = 18;
  x = 0xFFFFU;
  e = 0xFFFEU;
  t_k2();
  /* 19: 0x4567U * 0x2U */
  id = 19;
  x = 0x4567U;
  e = 0x8ACEU;
  t_k2();
  /* 20: 0xFFFFU * 0x3U */
  id = 20;
  x = 0xFFFFU;
  e = 0xFFFDU;
  t_k3();
  /* 21: 0xFFFFU * 0x3U */
  id = 21;
  x = 0xFFFFU;
  e = 0xFFFDU;
  t_k3();
  /* 22: 0x4567U * 0x3U */
  id = 22;
  x = 0x4567U;
  e = 0xD035U;
  t_k3();
  /* 23: 0xFFFFU * 0x8U */
  id = 23;
  x = 0xFFFFU;
  e = 0xFFF8U;
  t_k8();
  /* 24: 0xFFFFU * 0x8U */
  id = 24;
  x = 0xFFFFU;
  e = 0xFFF8U;
  t_k8();
  /* 25: 0x4567U * 0x8U */
  id = 25;
  x = 0x4567U;
  e = 0x2B38U;
  t_k8();
  /* 26: 0xFFFFU * 0xAU */
  id = 26;
  x = 0xFFFFU;
  e = 0xFFF6U;
  t_k10();
  /* 27: 0xFFFFU * 0xAU */
  id = 27;
  x = 0xFFFFU;
  e = 0xFFF6U;
  t_k10();
  /* 28: 0x4567U * 0xAU */
  id = 28;
  x = 0x4567U;
  e = 0xB606U;
  t_k10();
  /* 29: 0xFFFFU * 0xFFU */
  id = 29;
  x = 0xFFFFU;
  e = 0xFF01U;
  t_k255();
  /* 30: 0xFFFFU * 0xFFU */
  id = 30;
  x = 0xFFFFU;
  e = 0xFF01U;
  t_k255();
  /* 31: 0x4567U * 0xFFU */
  id = 31;
  x = 0x4567U;
  e = 0x2199U;
  t_k255();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
