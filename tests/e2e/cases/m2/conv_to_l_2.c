/* conversions to long (written by gencases.py) */
long x, y;
long r, e;
unsigned char cnt;
unsigned int fails, first, id;
signed char sc;
unsigned char uc;
int si;
unsigned int ui;
long sl;
unsigned long ul;
/* r and e are compared as long values, so sign or zero extension errors in the upper half count as
   failures. */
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
/* Source and target have the same width, so the bits carry over unchanged and only their reading
   as signed differs. */
void t_ul(void) {
  r = ul;
  check();
}
void main(void) {
  /* 1: (long)0x7FU */
  id = 1;
  ui = 0x7FU;
  e = 127L;
  t_ui();
  /* 2: (long)0x80U */
  id = 2;
  ui = 0x80U;
  e = 128L;
  t_ui();
  /* 3: (long)0xFFU */
  id = 3;
  ui = 0xFFU;
  e = 255L;
  t_ui();
  /* 4: (long)0x7FFFU */
  id = 4;
  ui = 0x7FFFU;
  e = 32767L;
  t_ui();
  /* 5: (long)0x8000U */
  id = 5;
  ui = 0x8000U;
  /* Bit 15 is set, but the source is unsigned: sign extension would give -32768 in place of 32768. */
  e = 32768L;
  t_ui();
  /* 6: (long)0xFFFFU */
  id = 6;
  ui = 0xFFFFU;
  e = 65535L;
  t_ui();
  /* 7: (long)0x0U */
  id = 7;
  ui = 0x0U;
  e = 0L;
  t_ui();
  /* 8: (long)0xFFFFU */
  id = 8;
  ui = 0xFFFFU;
  e = 65535L;
  t_ui();
  /* 9: (long)0x0UL */
  id = 9;
  ul = 0x0UL;
  e = 0L;
  t_ul();
  /* 10: (long)0x1UL */
  id = 10;
  ul = 0x1UL;
  e = 1L;
  t_ul();
  /* 11: (long)0x7FUL */
  id = 11;
  ul = 0x7FUL;
  e = 127L;
  t_ul();
  /* 12: (long)0x80UL */
  id = 12;
  ul = 0x80UL;
  e = 128L;
  t_ul();
  /* 13: (long)0xFFUL */
  id = 13;
  ul = 0xFFUL;
  e = 255L;
  t_ul();
  /* 14: (long)0x7FFFUL */
  id = 14;
  ul = 0x7FFFUL;
  e = 32767L;
  t_ul();
  /* 15: (long)0x8000UL */
  id = 15;
  ul = 0x8000UL;
  e = 32768L;
  t_ul();
  /* 16: (long)0xFFFFUL */
  id = 16;
  ul = 0xFFFFUL;
  e = 65535L;
  t_ul();
  /* 17: (long)0x80000000UL */
  id = 17;
  ul = 0x80000000UL;
  /* The value is above the largest long, and the test expects the same bits read as signed, the
     most negative long. The subtraction avoids a literal too big for long. */
  e = (long)(-2147483647L - 1);
  t_ul();
  /* 18: (long)0xFFFFFFFFUL */
  id = 18;
  ul = 0xFFFFFFFFUL;
  /* All 32 bits set reads as -1 once the type is signed. */
  e = -1L;
  t_ul();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
