/* * of unsigned long (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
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
  unsigned long l;
  l = x;
  l *= y;
  r = l;
  check();
}
unsigned long t_par(unsigned long a, unsigned long b) {
  a *= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k2(void) {
  r = x * 0x2UL;
  check();
}
void t_k3(void) {
  r = x * 0x3UL;
  check();
}
void t_k8(void) {
  r = x * 0x8UL;
  check();
}
void t_k10(void) {
  r = x * 0xAUL;
  check();
}
void t_k255(void) {
  r = x * 0xFFUL;
  check();
}
void main(void) {
  /* 1: 0x1234UL * 0x0UL = 0x0UL */
  id = 1;
  x = 0x1234UL;
  y = 0x0UL;
  e = 0x0UL;
  t_as();
  /* 2: 0x1234UL * 0x1UL = 0x1234UL */
  id = 2;
  x = 0x1234UL;
  y = 0x1UL;
  e = 0x1234UL;
  t_loc();
  /* 3: 0x1234UL * 0xFFFFFFFFUL = 0xFFFFEDCCUL */
  id = 3;
  x = 0x1234UL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFEDCCUL;
  t_pa();
  /* 4: 0x1234UL * 0x80UL = 0x91A00UL */
  id = 4;
  x = 0x1234UL;
  y = 0x80UL;
  e = 0x91A00UL;
  t_op();
  /* 5: 0x1234UL * 0x1234UL = 0x14B5A90UL */
  id = 5;
  x = 0x1234UL;
  y = 0x1234UL;
  e = 0x14B5A90UL;
  t_as();
  /* 6: 0x1234UL * 0x3UL = 0x369CUL */
  id = 6;
  x = 0x1234UL;
  y = 0x3UL;
  e = 0x369CUL;
  t_loc();
  /* 7: 0x1234UL * 0xFFUL = 0x1221CCUL */
  id = 7;
  x = 0x1234UL;
  y = 0xFFUL;
  e = 0x1221CCUL;
  t_pa();
  /* 8: 0x1234UL * 0xFFFFFF80UL = 0xFFF6E600UL */
  id = 8;
  x = 0x1234UL;
  y = 0xFFFFFF80UL;
  e = 0xFFF6E600UL;
  t_op();
  /* 9: 0xB1C7A097UL * 0x44UL = 0x3906A81CUL */
  id = 9;
  x = 0xB1C7A097UL;
  y = 0x44UL;
  e = 0x3906A81CUL;
  t_as();
  /* 10: 0x51F2ED16UL * 0x65UL = 0x54D789AEUL */
  id = 10;
  x = 0x51F2ED16UL;
  y = 0x65UL;
  e = 0x54D789AEUL;
  t_loc();
  /* 11: 0xF99A8EE4UL * 0xBAB3UL = 0xD2E3916CUL */
  id = 11;
  x = 0xF99A8EE4UL;
  y = 0xBAB3UL;
  e = 0xD2E3916CUL;
  t_pa();
  /* 12: 0xCB1ED1BDUL * 0xEFC5D3FAUL = 0x9C689992UL */
  id = 12;
  x = 0xCB1ED1BDUL;
  y = 0xEFC5D3FAUL;
  e = 0x9C689992UL;
  t_op();
  /* 13: 0xD3E3800FUL * 0x8F52UL = 0xF36765CEUL */
  id = 13;
  x = 0xD3E3800FUL;
  y = 0x8F52UL;
  e = 0xF36765CEUL;
  t_as();
  /* 14: 0x195D1ACUL * 0x73UL = 0xB64D3044UL */
  id = 14;
  x = 0x195D1ACUL;
  y = 0x73UL;
  e = 0xB64D3044UL;
  t_loc();
  /* 15: 0xF6F3B227UL * 0x2EBD722EUL = 0x6DEA6102UL */
  id = 15;
  x = 0xF6F3B227UL;
  y = 0x2EBD722EUL;
  e = 0x6DEA6102UL;
  t_pa();
  /* 16: 0x7B57698UL * 0xC6UL = 0xF659B990UL */
  id = 16;
  x = 0x7B57698UL;
  y = 0xC6UL;
  e = 0xF659B990UL;
  t_op();
  /* 17: 0xFFFFFFFFUL * 0x2UL */
  id = 17;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFFEUL;
  t_k2();
  /* 18: 0xFFFFFFFFUL * 0x2UL */
  id = 18;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFFEUL;
  t_k2();
  /* 19: 0x1234567UL * 0x2UL */
  id = 19;
  x = 0x1234567UL;
  e = 0x2468ACEUL;
  t_k2();
  /* 20: 0xFFFFFFFFUL * 0x3UL */
  id = 20;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFFDUL;
  t_k3();
  /* 21: 0xFFFFFFFFUL * 0x3UL */
  id = 21;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFFDUL;
  t_k3();
  /* 22: 0x1234567UL * 0x3UL */
  id = 22;
  x = 0x1234567UL;
  e = 0x369D035UL;
  t_k3();
  /* 23: 0xFFFFFFFFUL * 0x8UL */
  id = 23;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFF8UL;
  t_k8();
  /* 24: 0xFFFFFFFFUL * 0x8UL */
  id = 24;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFF8UL;
  t_k8();
  /* 25: 0x1234567UL * 0x8UL */
  id = 25;
  x = 0x1234567UL;
  e = 0x91A2B38UL;
  t_k8();
  /* 26: 0xFFFFFFFFUL * 0xAUL */
  id = 26;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFF6UL;
  t_k10();
  /* 27: 0xFFFFFFFFUL * 0xAUL */
  id = 27;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFF6UL;
  t_k10();
  /* 28: 0x1234567UL * 0xAUL */
  id = 28;
  x = 0x1234567UL;
  e = 0xB60B606UL;
  t_k10();
  /* 29: 0xFFFFFFFFUL * 0xFFUL */
  id = 29;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFF01UL;
  t_k255();
  /* 30: 0xFFFFFFFFUL * 0xFFUL */
  id = 30;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFF01UL;
  t_k255();
  /* 31: 0x1234567UL * 0xFFUL */
  id = 31;
  x = 0x1234567UL;
  e = 0x22222199UL;
  t_k255();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
