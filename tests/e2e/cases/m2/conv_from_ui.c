/* conversions of long values to unsigned int (written by gencases.py) */
long x, y;
unsigned int r, e;
unsigned char cnt;
unsigned int fails, first, id;
unsigned long ul;
signed char rc;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_l(void) {
  r = x;
  check();
}
void t_ul(void) {
  r = ul;
  check();
}
void main(void) {
  /* 1: (unsigned int)0L */
  id = 1;
  x = 0L;
  e = 0x0U;
  t_l();
  /* 2: (unsigned int)0x0UL */
  id = 2;
  ul = 0x0UL;
  e = 0x0U;
  t_ul();
  /* 3: (unsigned int)1L */
  id = 3;
  x = 1L;
  e = 0x1U;
  t_l();
  /* 4: (unsigned int)0x1UL */
  id = 4;
  ul = 0x1UL;
  e = 0x1U;
  t_ul();
  /* 5: (unsigned int)-1L */
  id = 5;
  x = -1L;
  e = 0xFFFFU;
  t_l();
  /* 6: (unsigned int)0xFFFFFFFFUL */
  id = 6;
  ul = 0xFFFFFFFFUL;
  e = 0xFFFFU;
  t_ul();
  /* 7: (unsigned int)127L */
  id = 7;
  x = 127L;
  e = 0x7FU;
  t_l();
  /* 8: (unsigned int)0x7FUL */
  id = 8;
  ul = 0x7FUL;
  e = 0x7FU;
  t_ul();
  /* 9: (unsigned int)128L */
  id = 9;
  x = 128L;
  e = 0x80U;
  t_l();
  /* 10: (unsigned int)0x80UL */
  id = 10;
  ul = 0x80UL;
  e = 0x80U;
  t_ul();
  /* 11: (unsigned int)4660L */
  id = 11;
  x = 4660L;
  e = 0x1234U;
  t_l();
  /* 12: (unsigned int)0x1234UL */
  id = 12;
  ul = 0x1234UL;
  e = 0x1234U;
  t_ul();
  /* 13: (unsigned int)32769L */
  id = 13;
  x = 32769L;
  e = 0x8001U;
  t_l();
  /* 14: (unsigned int)0x8001UL */
  id = 14;
  ul = 0x8001UL;
  e = 0x8001U;
  t_ul();
  /* 15: (unsigned int)305419896L */
  id = 15;
  x = 305419896L;
  e = 0x5678U;
  t_l();
  /* 16: (unsigned int)0x12345678UL */
  id = 16;
  ul = 0x12345678UL;
  e = 0x5678U;
  t_ul();
  /* 17: (unsigned int)2147483647L */
  id = 17;
  x = 2147483647L;
  e = 0xFFFFU;
  t_l();
  /* 18: (unsigned int)0x7FFFFFFFUL */
  id = 18;
  ul = 0x7FFFFFFFUL;
  e = 0xFFFFU;
  t_ul();
  /* 19: (unsigned int)(long)(-2147483647L - 1) */
  id = 19;
  x = (long)(-2147483647L - 1);
  e = 0x0U;
  t_l();
  /* 20: (unsigned int)0x80000000UL */
  id = 20;
  ul = 0x80000000UL;
  e = 0x0U;
  t_ul();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
