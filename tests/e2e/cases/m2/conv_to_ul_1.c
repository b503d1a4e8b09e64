/* conversions to unsigned long (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
unsigned int fails, first, id;
signed char sc;
unsigned char uc;
int si;
unsigned int ui;
long sl;
unsigned long ul;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_c(void) {
  r = sc;
  check();
}
void t_uc(void) {
  r = uc;
  check();
}
void t_i(void) {
  r = si;
  check();
}
void t_ui(void) {
  r = ui;
  check();
}
void t_l(void) {
  r = sl;
  check();
}
void main(void) {
  /* 1: (unsigned long)0 */
  id = 1;
  sc = 0;
  e = 0x0UL;
  t_c();
  /* 2: (unsigned long)1 */
  id = 2;
  sc = 1;
  e = 0x1UL;
  t_c();
  /* 3: (unsigned long)127 */
  id = 3;
  sc = 127;
  e = 0x7FUL;
  t_c();
  /* 4: (unsigned long)(signed char)(-127 - 1) */
  id = 4;
  sc = (signed char)(-127 - 1);
  e = 0xFFFFFF80UL;
  t_c();
  /* 5: (unsigned long)-1 */
  id = 5;
  sc = -1;
  e = 0xFFFFFFFFUL;
  t_c();
  /* 6: (unsigned long)-1 */
  id = 6;
  sc = -1;
  e = 0xFFFFFFFFUL;
  t_c();
  /* 7: (unsigned long)0 */
  id = 7;
  sc = 0;
  e = 0x0UL;
  t_c();
  /* 8: (unsigned long)-1 */
  id = 8;
  sc = -1;
  e = 0xFFFFFFFFUL;
  t_c();
  /* 9: (unsigned long)0 */
  id = 9;
  sc = 0;
  e = 0x0UL;
  t_c();
  /* 10: (unsigned long)-1 */
  id = 10;
  sc = -1;
  e = 0xFFFFFFFFUL;
  t_c();
  /* 11: (unsigned long)0x0U */
  id = 11;
  uc = 0x0U;
  e = 0x0UL;
  t_uc();
  /* 12: (unsigned long)0x1U */
  id = 12;
  uc = 0x1U;
  e = 0x1UL;
  t_uc();
  /* 13: (unsigned long)0x7FU */
  id = 13;
  uc = 0x7FU;
  e = 0x7FUL;
  t_uc();
  /* 14: (unsigned long)0x80U */
  id = 14;
  uc = 0x80U;
  e = 0x80UL;
  t_uc();
  /* 15: (unsigned long)0xFFU */
  id = 15;
  uc = 0xFFU;
  e = 0xFFUL;
  t_uc();
  /* 16: (unsigned long)0xFFU */
  id = 16;
  uc = 0xFFU;
  e = 0xFFUL;
  t_uc();
  /* 17: (unsigned long)0x0U */
  id = 17;
  uc = 0x0U;
  e = 0x0UL;
  t_uc();
  /* 18: (unsigned long)0xFFU */
  id = 18;
  uc = 0xFFU;
  e = 0xFFUL;
  t_uc();
  /* 19: (unsigned long)0x0U */
  id = 19;
  uc = 0x0U;
  e = 0x0UL;
  t_uc();
  /* 20: (unsigned long)0xFFU */
  id = 20;
  uc = 0xFFU;
  e = 0xFFUL;
  t_uc();
  /* 21: (unsigned long)0 */
  id = 21;
  si = 0;
  e = 0x0UL;
  t_i();
  /* 22: (unsigned long)1 */
  id = 22;
  si = 1;
  e = 0x1UL;
  t_i();
  /* 23: (unsigned long)127 */
  id = 23;
  si = 127;
  e = 0x7FUL;
  t_i();
  /* 24: (unsigned long)128 */
  id = 24;
  si = 128;
  e = 0x80UL;
  t_i();
  /* 25: (unsigned long)255 */
  id = 25;
  si = 255;
  e = 0xFFUL;
  t_i();
  /* 26: (unsigned long)32767 */
  id = 26;
  si = 32767;
  e = 0x7FFFUL;
  t_i();
  /* 27: (unsigned long)(int)(-32767 - 1) */
  id = 27;
  si = (int)(-32767 - 1);
  e = 0xFFFF8000UL;
  t_i();
  /* 28: (unsigned long)-1 */
  id = 28;
  si = -1;
  e = 0xFFFFFFFFUL;
  t_i();
  /* 29: (unsigned long)0 */
  id = 29;
  si = 0;
  e = 0x0UL;
  t_i();
  /* 30: (unsigned long)-1 */
  id = 30;
  si = -1;
  e = 0xFFFFFFFFUL;
  t_i();
  /* 31: (unsigned long)0x0U */
  id = 31;
  ui = 0x0U;
  e = 0x0UL;
  t_ui();
  /* 32: (unsigned long)0x1U */
  id = 32;
  ui = 0x1U;
  e = 0x1UL;
  t_ui();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
