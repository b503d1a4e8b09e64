/* & of unsigned long (written by gencases.py) */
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
  r = x & y;
  check();
}
void main(void) {
  /* 1: 0x1UL & 0x7FUL = 0x1UL */
  id = 1;
  x = 0x1UL;
  y = 0x7FUL;
  e = 0x1UL;
  t_op();
  /* 2: 0xFFFFFFFFUL & 0x0UL = 0x0UL */
  id = 2;
  x = 0xFFFFFFFFUL;
  y = 0x0UL;
  e = 0x0UL;
  t_op();
  /* 3: 0x80UL & 0x7FUL = 0x0UL */
  id = 3;
  x = 0x80UL;
  y = 0x7FUL;
  e = 0x0UL;
  t_op();
  /* 4: 0x0UL & 0x1UL = 0x0UL */
  id = 4;
  x = 0x0UL;
  y = 0x1UL;
  e = 0x0UL;
  t_op();
  /* 5: 0x7FUL & 0xFFFFFFFFUL = 0x7FUL */
  id = 5;
  x = 0x7FUL;
  y = 0xFFFFFFFFUL;
  e = 0x7FUL;
  t_op();
  /* 6: 0xFFFFFFFFUL & 0xFFFFFFFFUL = 0xFFFFFFFFUL */
  id = 6;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 7: 0x0UL & 0xFFFFFFFFUL = 0x0UL */
  id = 7;
  x = 0x0UL;
  y = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_op();
  /* 8: 0x2UL & 0x7FUL = 0x2UL */
  id = 8;
  x = 0x2UL;
  y = 0x7FUL;
  e = 0x2UL;
  t_op();
  /* 9: 0x7FUL & 0x1UL = 0x1UL */
  id = 9;
  x = 0x7FUL;
  y = 0x1UL;
  e = 0x1UL;
  t_op();
  /* 10: 0xFFFFFFFFUL & 0x7FUL = 0x7FUL */
  id = 10;
  x = 0xFFFFFFFFUL;
  y = 0x7FUL;
  e = 0x7FUL;
  t_op();
  /* 11: 0x7FUL & 0x7FUL = 0x7FUL */
  id = 11;
  x = 0x7FUL;
  y = 0x7FUL;
  e = 0x7FUL;
  t_op();
  /* 12: 0x0UL & 0x7FUL = 0x0UL */
  id = 12;
  x = 0x0UL;
  y = 0x7FUL;
  e = 0x0UL;
  t_op();
  /* 13: 0x0UL & 0x2UL = 0x0UL */
  id = 13;
  x = 0x0UL;
  y = 0x2UL;
  e = 0x0UL;
  t_op();
  /* 14: 0x80UL & 0x80UL = 0x80UL */
  id = 14;
  x = 0x80UL;
  y = 0x80UL;
  e = 0x80UL;
  t_op();
  /* 15: 0x80UL & 0x2UL = 0x0UL */
  id = 15;
  x = 0x80UL;
  y = 0x2UL;
  e = 0x0UL;
  t_op();
  /* 16: 0xFFFFFFFFUL & 0x80UL = 0x80UL */
  id = 16;
  x = 0xFFFFFFFFUL;
  y = 0x80UL;
  e = 0x80UL;
  t_op();
  /* 17: 0x1UL & 0x0UL = 0x0UL */
  id = 17;
  x = 0x1UL;
  y = 0x0UL;
  e = 0x0UL;
  t_op();
  /* 18: 0x80UL & 0xFFFFFFFFUL = 0x80UL */
  id = 18;
  x = 0x80UL;
  y = 0xFFFFFFFFUL;
  e = 0x80UL;
  t_op();
  /* 19: 0x2UL & 0xFFFFFFFFUL = 0x2UL */
  id = 19;
  x = 0x2UL;
  y = 0xFFFFFFFFUL;
  e = 0x2UL;
  t_op();
  /* 20: 0x7FUL & 0x0UL = 0x0UL */
  id = 20;
  x = 0x7FUL;
  y = 0x0UL;
  e = 0x0UL;
  t_op();
  /* 21: 0x2UL & 0x80UL = 0x0UL */
  id = 21;
  x = 0x2UL;
  y = 0x80UL;
  e = 0x0UL;
  t_op();
  /* 22: 0xFFFFFFFFUL & 0x2UL = 0x2UL */
  id = 22;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 0x2UL;
  t_op();
  /* 23: 0x510EA4D9UL & 0x3E04BD06UL = 0x1004A400UL */
  id = 23;
  x = 0x510EA4D9UL;
  y = 0x3E04BD06UL;
  e = 0x1004A400UL;
  t_op();
  /* 24: 0x8C119E5CUL & 0xBA03A6F6UL = 0x88018654UL */
  id = 24;
  x = 0x8C119E5CUL;
  y = 0xBA03A6F6UL;
  e = 0x88018654UL;
  t_op();
  /* 25: 0x47CBC86DUL & 0xA0C00DA6UL = 0xC00824UL */
  id = 25;
  x = 0x47CBC86DUL;
  y = 0xA0C00DA6UL;
  e = 0xC00824UL;
  t_op();
  /* 26: 0xD2E7E43FUL & 0xFC9018A0UL = 0xD0800020UL */
  id = 26;
  x = 0xD2E7E43FUL;
  y = 0xFC9018A0UL;
  e = 0xD0800020UL;
  t_op();
  /* 27: 0xA66A4FAFUL & 0xBF824A4AUL = 0xA6024A0AUL */
  id = 27;
  x = 0xA66A4FAFUL;
  y = 0xBF824A4AUL;
  e = 0xA6024A0AUL;
  t_op();
  /* 28: 0x9F053860UL & 0xF85ED08AUL = 0x98041000UL */
  id = 28;
  x = 0x9F053860UL;
  y = 0xF85ED08AUL;
  e = 0x98041000UL;
  t_op();
  /* 29: 0xD3AD55CAUL & 0x970B9391UL = 0x93091180UL */
  id = 29;
  x = 0xD3AD55CAUL;
  y = 0x970B9391UL;
  e = 0x93091180UL;
  t_op();
  /* 30: 0x54128626UL & 0xD27C3C9DUL = 0x50100404UL */
  id = 30;
  x = 0x54128626UL;
  y = 0xD27C3C9DUL;
  e = 0x50100404UL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
