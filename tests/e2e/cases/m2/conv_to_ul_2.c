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
  /* 1: (unsigned long)0x7FU */
  id = 1;
  ui = 0x7FU;
  e = 0x7FUL;
  t_ui();
  /* 2: (unsigned long)0x80U */
  id = 2;
  ui = 0x80U;
  e = 0x80UL;
  t_ui();
  /* 3: (unsigned long)0xFFU */
  id = 3;
  ui = 0xFFU;
  e = 0xFFUL;
  t_ui();
  /* 4: (unsigned long)0x7FFFU */
  id = 4;
  ui = 0x7FFFU;
  e = 0x7FFFUL;
  t_ui();
  /* 5: (unsigned long)0x8000U */
  id = 5;
  ui = 0x8000U;
  e = 0x8000UL;
  t_ui();
  /* 6: (unsigned long)0xFFFFU */
  id = 6;
  ui = 0xFFFFU;
  e = 0xFFFFUL;
  t_ui();
  /* 7: (unsigned long)0x0U */
  id = 7;
  ui = 0x0U;
  e = 0x0UL;
  t_ui();
  /* 8: (unsigned long)0xFFFFU */
  id = 8;
  ui = 0xFFFFU;
  e = 0xFFFFUL;
  t_ui();
  /* 9: (unsigned long)0L */
  id = 9;
  sl = 0L;
  e = 0x0UL;
  t_l();
  /* 10: (unsigned long)1L */
  id = 10;
  sl = 1L;
  e = 0x1UL;
  t_l();
  /* 11: (unsigned long)127L */
  id = 11;
  sl = 127L;
  e = 0x7FUL;
  t_l();
  /* 12: (unsigned long)128L */
  id = 12;
  sl = 128L;
  e = 0x80UL;
  t_l();
  /* 13: (unsigned long)255L */
  id = 13;
  sl = 255L;
  e = 0xFFUL;
  t_l();
  /* 14: (unsigned long)32767L */
  id = 14;
  sl = 32767L;
  e = 0x7FFFUL;
  t_l();
  /* 15: (unsigned long)32768L */
  id = 15;
  sl = 32768L;
  e = 0x8000UL;
  t_l();
  /* 16: (unsigned long)65535L */
  id = 16;
  sl = 65535L;
  e = 0xFFFFUL;
  t_l();
  /* 17: (unsigned long)(long)(-2147483647L - 1) */
  id = 17;
  sl = (long)(-2147483647L - 1);
  e = 0x80000000UL;
  t_l();
  /* 18: (unsigned long)-1L */
  id = 18;
  sl = -1L;
  e = 0xFFFFFFFFUL;
  t_l();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
