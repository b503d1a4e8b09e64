/* ^ of unsigned long (written by gencases.py) */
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
  r = x ^ y;
  check();
}
void main(void) {
  /* 1: 0x2UL ^ 0xFFFFFFFFUL = 0xFFFFFFFDUL */
  id = 1;
  x = 0x2UL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFDUL;
  t_op();
  /* 2: 0x1UL ^ 0xFFFFFFFFUL = 0xFFFFFFFEUL */
  id = 2;
  x = 0x1UL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFEUL;
  t_op();
  /* 3: 0x1UL ^ 0x1UL = 0x0UL */
  id = 3;
  x = 0x1UL;
  y = 0x1UL;
  e = 0x0UL;
  t_op();
  /* 4: 0x7FUL ^ 0x2UL = 0x7DUL */
  id = 4;
  x = 0x7FUL;
  y = 0x2UL;
  e = 0x7DUL;
  t_op();
  /* 5: 0x80UL ^ 0x7FUL = 0xFFUL */
  id = 5;
  x = 0x80UL;
  y = 0x7FUL;
  e = 0xFFUL;
  t_op();
  /* 6: 0x0UL ^ 0x1UL = 0x1UL */
  id = 6;
  x = 0x0UL;
  y = 0x1UL;
  e = 0x1UL;
  t_op();
  /* 7: 0x1UL ^ 0x80UL = 0x81UL */
  id = 7;
  x = 0x1UL;
  y = 0x80UL;
  e = 0x81UL;
  t_op();
  /* 8: 0xFFFFFFFFUL ^ 0xFFFFFFFFUL = 0x0UL */
  id = 8;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_op();
  /* 9: 0xFFFFFFFFUL ^ 0x0UL = 0xFFFFFFFFUL */
  id = 9;
  x = 0xFFFFFFFFUL;
  y = 0x0UL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 10: 0x7FUL ^ 0xFFFFFFFFUL = 0xFFFFFF80UL */
  id = 10;
  x = 0x7FUL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFF80UL;
  t_op();
  /* 11: 0xFFFFFFFFUL ^ 0x7FUL = 0xFFFFFF80UL */
  id = 11;
  x = 0xFFFFFFFFUL;
  y = 0x7FUL;
  e = 0xFFFFFF80UL;
  t_op();
  /* 12: 0x80UL ^ 0x2UL = 0x82UL */
  id = 12;
  x = 0x80UL;
  y = 0x2UL;
  e = 0x82UL;
  t_op();
  /* 13: 0x80UL ^ 0x80UL = 0x0UL */
  id = 13;
  x = 0x80UL;
  y = 0x80UL;
  e = 0x0UL;
  t_op();
  /* 14: 0x0UL ^ 0x2UL = 0x2UL */
  id = 14;
  x = 0x0UL;
  y = 0x2UL;
  e = 0x2UL;
  t_op();
  /* 15: 0x1UL ^ 0x0UL = 0x1UL */
  id = 15;
  x = 0x1UL;
  y = 0x0UL;
  e = 0x1UL;
  t_op();
  /* 16: 0x7FUL ^ 0x80UL = 0xFFUL */
  id = 16;
  x = 0x7FUL;
  y = 0x80UL;
  e = 0xFFUL;
  t_op();
  /* 17: 0xFFFFFFFFUL ^ 0x2UL = 0xFFFFFFFDUL */
  id = 17;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 0xFFFFFFFDUL;
  t_op();
  /* 18: 0x0UL ^ 0x7FUL = 0x7FUL */
  id = 18;
  x = 0x0UL;
  y = 0x7FUL;
  e = 0x7FUL;
  t_op();
  /* 19: 0x7FUL ^ 0x1UL = 0x7EUL */
  id = 19;
  x = 0x7FUL;
  y = 0x1UL;
  e = 0x7EUL;
  t_op();
  /* 20: 0x80UL ^ 0x0UL = 0x80UL */
  id = 20;
  x = 0x80UL;
  y = 0x0UL;
  e = 0x80UL;
  t_op();
  /* 21: 0x7FUL ^ 0x0UL = 0x7FUL */
  id = 21;
  x = 0x7FUL;
  y = 0x0UL;
  e = 0x7FUL;
  t_op();
  /* 22: 0xFFFFFFFFUL ^ 0x80UL = 0xFFFFFF7FUL */
  id = 22;
  x = 0xFFFFFFFFUL;
  y = 0x80UL;
  e = 0xFFFFFF7FUL;
  t_op();
  /* 23: 0x2886CBAFUL ^ 0x5643F218UL = 0x7EC539B7UL */
  id = 23;
  x = 0x2886CBAFUL;
  y = 0x5643F218UL;
  e = 0x7EC539B7UL;
  t_op();
  /* 24: 0x8C9CB7E2UL ^ 0xB9241C52UL = 0x35B8ABB0UL */
  id = 24;
  x = 0x8C9CB7E2UL;
  y = 0xB9241C52UL;
  e = 0x35B8ABB0UL;
  t_op();
  /* 25: 0x471BC07BUL ^ 0xF71E16B2UL = 0xB005D6C9UL */
  id = 25;
  x = 0x471BC07BUL;
  y = 0xF71E16B2UL;
  e = 0xB005D6C9UL;
  t_op();
  /* 26: 0x9CECDC35UL ^ 0x505F8E76UL = 0xCCB35243UL */
  id = 26;
  x = 0x9CECDC35UL;
  y = 0x505F8E76UL;
  e = 0xCCB35243UL;
  t_op();
  /* 27: 0x79FC7D3CUL ^ 0xC1281BD1UL = 0xB8D466EDUL */
  id = 27;
  x = 0x79FC7D3CUL;
  y = 0xC1281BD1UL;
  e = 0xB8D466EDUL;
  t_op();
  /* 28: 0xB91DDB1EUL ^ 0x58C82E8BUL = 0xE1D5F595UL */
  id = 28;
  x = 0xB91DDB1EUL;
  y = 0x58C82E8BUL;
  e = 0xE1D5F595UL;
  t_op();
  /* 29: 0x2BFB150AUL ^ 0xF0CBB159UL = 0xDB30A453UL */
  id = 29;
  x = 0x2BFB150AUL;
  y = 0xF0CBB159UL;
  e = 0xDB30A453UL;
  t_op();
  /* 30: 0x467AC49CUL ^ 0x2C7750A4UL = 0x6A0D9438UL */
  id = 30;
  x = 0x467AC49CUL;
  y = 0x2C7750A4UL;
  e = 0x6A0D9438UL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
