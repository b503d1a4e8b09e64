/* conversions to long (written by gencases.py) */
long x, y;
/* Both are long, so check compares the full width and a wrong upper half after widening is caught,
   not just a wrong low byte. */
long r, e;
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
/* Widening a signed char keeps its value, so the sign must fill the upper bytes: -128 has to
   arrive as -128L, not 128L. */
void t_c(void) {
  r = sc;
  check();
}
/* An unsigned char is never negative, so the upper bytes must be zero even when bit 7 is set. */
void t_uc(void) {
  r = uc;
  check();
}
void t_i(void) {
  r = si;
  check();
}
/* Unsigned source of the same width as si in t_i, but here the upper half of r must become zero
   whatever the top bit is. */
void t_ui(void) {
  r = ui;
  check();
}
void t_ul(void) {
  r = ul;
  check();
}
void main(void) {
  /* 1: (long)0 */
  id = 1;
  sc = 0;
  e = 0L;
  t_c();
  /* 2: (long)1 */
  id = 2;
  sc = 1;
  e = 1L;
  t_c();
  /* 3: (long)127 */
  id = 3;
  sc = 127;
  e = 127L;
  t_c();
  /* 4: (long)(signed char)(-127 - 1) */
  id = 4;
  sc = (signed char)(-127 - 1);
  e = -128L;
  t_c();
  /* 5: (long)-1 */
  id = 5;
  sc = -1;
  e = -1L;
  t_c();
  /* 6: (long)-1 */
  id = 6;
  sc = -1;
  e = -1L;
  t_c();
  /* 7: (long)0 */
  id = 7;
  sc = 0;
  e = 0L;
  t_c();
  /* 8: (long)-1 */
  id = 8;
  sc = -1;
  e = -1L;
  t_c();
  /* 9: (long)0 */
  id = 9;
  sc = 0;
  e = 0L;
  t_c();
  /* 10: (long)-1 */
  id = 10;
  sc = -1;
  e = -1L;
  t_c();
  /* 11: (long)0x0U */
  id = 11;
  uc = 0x0U;
  e = 0L;
  t_uc();
  /* 12: (long)0x1U */
  id = 12;
  uc = 0x1U;
  e = 1L;
  t_uc();
  /* 13: (long)0x7FU */
  id = 13;
  uc = 0x7FU;
  e = 127L;
  t_uc();
  /* 14: (long)0x80U */
  id = 14;
  uc = 0x80U;
  /* The same bit pattern as -128 in case 4, yet the unsigned source type makes it 128. */
  e = 128L;
  t_uc();
  /* 15: (long)0xFFU */
  id = 15;
  uc = 0xFFU;
  e = 255L;
  t_uc();
  /* 16: (long)0xFFU */
  id = 16;
  uc = 0xFFU;
  e = 255L;
  t_uc();
  /* 17: (long)0x0U */
  id = 17;
  uc = 0x0U;
  e = 0L;
  t_uc();
  /* 18: (long)0xFFU */
  id = 18;
  uc = 0xFFU;
  e = 255L;
  t_uc();
  /* 19: (long)0x0U */
  id = 19;
  uc = 0x0U;
  e = 0L;
  t_uc();
  /* 20: (long)0xFFU */
  id = 20;
  uc = 0xFFU;
  e = 255L;
  t_uc();
  /* 21: (long)0 */
  id = 21;
  si = 0;
  e = 0L;
  t_i();
  /* 22: (long)1 */
  id = 22;
  si = 1;
  e = 1L;
  t_i();
  /* 23: (long)127 */
  id = 23;
  si = 127;
  e = 127L;
  t_i();
  /* 24: (long)128 */
  id = 24;
  si = 128;
  e = 128L;
  t_i();
  /* 25: (long)255 */
  id = 25;
  si = 255;
  e = 255L;
  t_i();
  /* 26: (long)32767 */
  id = 26;
  si = 32767;
  e = 32767L;
  t_i();
  /* 27: (long)(int)(-32767 - 1) */
  id = 27;
  /* Written as a subtraction because 32768 does not fit a 16-bit int, so the literal -32768 would
     have type long. */
  si = (int)(-32767 - 1);
  e = -32768L;
  t_i();
  /* 28: (long)-1 */
  id = 28;
  si = -1;
  e = -1L;
  t_i();
  /* 29: (long)0 */
  id = 29;
  si = 0;
  e = 0L;
  t_i();
  /* 30: (long)-1 */
  id = 30;
  si = -1;
  e = -1L;
  t_i();
  /* 31: (long)0x0U */
  id = 31;
  ui = 0x0U;
  e = 0L;
  t_ui();
  /* 32: (long)0x1U */
  id = 32;
  ui = 0x1U;
  e = 1L;
  t_ui();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
