/* + of unsigned long (written by gencases.py) */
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
  r = x + y;
  check();
}
void main(void) {
  /* 1: 0xFFFFFFFFUL + 0xFFFFFFFFUL = 0xFFFFFFFEUL */
  id = 1;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFEUL;
  t_op();
  /* 2: 0x7FUL + 0x1UL = 0x80UL */
  id = 2;
  x = 0x7FUL;
  y = 0x1UL;
  e = 0x80UL;
  t_op();
  /* 3: 0x7FUL + 0xFFFFFFFFUL = 0x7EUL */
  id = 3;
  x = 0x7FUL;
  y = 0xFFFFFFFFUL;
  e = 0x7EUL;
  t_op();
  /* 4: 0x1UL + 0x7FUL = 0x80UL */
  id = 4;
  x = 0x1UL;
  y = 0x7FUL;
  e = 0x80UL;
  t_op();
  /* 5: 0x0UL + 0x7FUL = 0x7FUL */
  id = 5;
  x = 0x0UL;
  y = 0x7FUL;
  e = 0x7FUL;
  t_op();
  /* 6: 0x80UL + 0xFFFFFFFFUL = 0x7FUL */
  id = 6;
  x = 0x80UL;
  y = 0xFFFFFFFFUL;
  e = 0x7FUL;
  t_op();
  /* 7: 0x80UL + 0x80UL = 0x100UL */
  id = 7;
  x = 0x80UL;
  y = 0x80UL;
  e = 0x100UL;
  t_op();
  /* 8: 0x7FUL + 0x2UL = 0x81UL */
  id = 8;
  x = 0x7FUL;
  y = 0x2UL;
  e = 0x81UL;
  t_op();
  /* 9: 0x80UL + 0x0UL = 0x80UL */
  id = 9;
  x = 0x80UL;
  y = 0x0UL;
  e = 0x80UL;
  t_op();
  /* 10: 0xFFFFFFFFUL + 0x1UL = 0x0UL */
  id = 10;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0x0UL;
  t_op();
  /* 11: 0x2UL + 0xFFFFFFFFUL = 0x1UL */
  id = 11;
  x = 0x2UL;
  y = 0xFFFFFFFFUL;
  e = 0x1UL;
  t_op();
  /* 12: 0xFFFFFFFFUL + 0x7FUL = 0x7EUL */
  id = 12;
  x = 0xFFFFFFFFUL;
  y = 0x7FUL;
  e = 0x7EUL;
  t_op();
  /* 13: 0xFFFFFFFFUL + 0x2UL = 0x1UL */
  id = 13;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 0x1UL;
  t_op();
  /* 14: 0xFFFFFFFFUL + 0x80UL = 0x7FUL */
  id = 14;
  x = 0xFFFFFFFFUL;
  y = 0x80UL;
  e = 0x7FUL;
  t_op();
  /* 15: 0x2UL + 0x7FUL = 0x81UL */
  id = 15;
  x = 0x2UL;
  y = 0x7FUL;
  e = 0x81UL;
  t_op();
  /* 16: 0x2UL + 0x2UL = 0x4UL */
  id = 16;
  x = 0x2UL;
  y = 0x2UL;
  e = 0x4UL;
  t_op();
  /* 17: 0x1UL + 0x0UL = 0x1UL */
  id = 17;
  x = 0x1UL;
  y = 0x0UL;
  e = 0x1UL;
  t_op();
  /* 18: 0x0UL + 0x2UL = 0x2UL */
  id = 18;
  x = 0x0UL;
  y = 0x2UL;
  e = 0x2UL;
  t_op();
  /* 19: 0x0UL + 0xFFFFFFFFUL = 0xFFFFFFFFUL */
  id = 19;
  x = 0x0UL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 20: 0x1UL + 0x80UL = 0x81UL */
  id = 20;
  x = 0x1UL;
  y = 0x80UL;
  e = 0x81UL;
  t_op();
  /* 21: 0x80UL + 0x7FUL = 0xFFUL */
  id = 21;
  x = 0x80UL;
  y = 0x7FUL;
  e = 0xFFUL;
  t_op();
  /* 22: 0xFFFFFFFFUL + 0x0UL = 0xFFFFFFFFUL */
  id = 22;
  x = 0xFFFFFFFFUL;
  y = 0x0UL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 23: 0x30468D41UL + 0xC786E1D8UL = 0xF7CD6F19UL */
  id = 23;
  x = 0x30468D41UL;
  y = 0xC786E1D8UL;
  e = 0xF7CD6F19UL;
  t_op();
  /* 24: 0x330D475BUL + 0xDF8DE6CEUL = 0x129B2E29UL */
  id = 24;
  x = 0x330D475BUL;
  y = 0xDF8DE6CEUL;
  e = 0x129B2E29UL;
  t_op();
  /* 25: 0xE2147E51UL + 0xD18F6E3EUL = 0xB3A3EC8FUL */
  id = 25;
  x = 0xE2147E51UL;
  y = 0xD18F6E3EUL;
  e = 0xB3A3EC8FUL;
  t_op();
  /* 26: 0x6E17B4C4UL + 0xDB89C332UL = 0x49A177F6UL */
  id = 26;
  x = 0x6E17B4C4UL;
  y = 0xDB89C332UL;
  e = 0x49A177F6UL;
  t_op();
  /* 27: 0xD003C9D8UL + 0xB552B310UL = 0x85567CE8UL */
  id = 27;
  x = 0xD003C9D8UL;
  y = 0xB552B310UL;
  e = 0x85567CE8UL;
  t_op();
  /* 28: 0x48B1D80EUL + 0x4825CFEDUL = 0x90D7A7FBUL */
  id = 28;
  x = 0x48B1D80EUL;
  y = 0x4825CFEDUL;
  e = 0x90D7A7FBUL;
  t_op();
  /* 29: 0xBAF0BFEAUL + 0x627A01AAUL = 0x1D6AC194UL */
  id = 29;
  x = 0xBAF0BFEAUL;
  y = 0x627A01AAUL;
  e = 0x1D6AC194UL;
  t_op();
  /* 30: 0xE84FB5F5UL + 0x4FB85B4CUL = 0x38081141UL */
  id = 30;
  x = 0xE84FB5F5UL;
  y = 0x4FB85B4CUL;
  e = 0x38081141UL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
