/* | of unsigned long (written by gencases.py) */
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
  r = x | y;
  check();
}
void main(void) {
  /* 1: 0xFFFFFFFFUL | 0x80UL = 0xFFFFFFFFUL */
  id = 1;
  x = 0xFFFFFFFFUL;
  y = 0x80UL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 2: 0xFFFFFFFFUL | 0x2UL = 0xFFFFFFFFUL */
  id = 2;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 3: 0x2UL | 0x80UL = 0x82UL */
  id = 3;
  x = 0x2UL;
  y = 0x80UL;
  e = 0x82UL;
  t_op();
  /* 4: 0x0UL | 0xFFFFFFFFUL = 0xFFFFFFFFUL */
  id = 4;
  x = 0x0UL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 5: 0x1UL | 0xFFFFFFFFUL = 0xFFFFFFFFUL */
  id = 5;
  x = 0x1UL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 6: 0x7FUL | 0x2UL = 0x7FUL */
  id = 6;
  x = 0x7FUL;
  y = 0x2UL;
  e = 0x7FUL;
  t_op();
  /* 7: 0xFFFFFFFFUL | 0xFFFFFFFFUL = 0xFFFFFFFFUL */
  id = 7;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 8: 0x80UL | 0x1UL = 0x81UL */
  id = 8;
  x = 0x80UL;
  y = 0x1UL;
  e = 0x81UL;
  t_op();
  /* 9: 0x2UL | 0x1UL = 0x3UL */
  id = 9;
  x = 0x2UL;
  y = 0x1UL;
  e = 0x3UL;
  t_op();
  /* 10: 0x7FUL | 0x0UL = 0x7FUL */
  id = 10;
  x = 0x7FUL;
  y = 0x0UL;
  e = 0x7FUL;
  t_op();
  /* 11: 0x7FUL | 0xFFFFFFFFUL = 0xFFFFFFFFUL */
  id = 11;
  x = 0x7FUL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 12: 0x80UL | 0xFFFFFFFFUL = 0xFFFFFFFFUL */
  id = 12;
  x = 0x80UL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 13: 0x80UL | 0x0UL = 0x80UL */
  id = 13;
  x = 0x80UL;
  y = 0x0UL;
  e = 0x80UL;
  t_op();
  /* 14: 0x0UL | 0x7FUL = 0x7FUL */
  id = 14;
  x = 0x0UL;
  y = 0x7FUL;
  e = 0x7FUL;
  t_op();
  /* 15: 0xFFFFFFFFUL | 0x0UL = 0xFFFFFFFFUL */
  id = 15;
  x = 0xFFFFFFFFUL;
  y = 0x0UL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 16: 0x1UL | 0x80UL = 0x81UL */
  id = 16;
  x = 0x1UL;
  y = 0x80UL;
  e = 0x81UL;
  t_op();
  /* 17: 0x2UL | 0x2UL = 0x2UL */
  id = 17;
  x = 0x2UL;
  y = 0x2UL;
  e = 0x2UL;
  t_op();
  /* 18: 0x7FUL | 0x80UL = 0xFFUL */
  id = 18;
  x = 0x7FUL;
  y = 0x80UL;
  e = 0xFFUL;
  t_op();
  /* 19: 0x0UL | 0x2UL = 0x2UL */
  id = 19;
  x = 0x0UL;
  y = 0x2UL;
  e = 0x2UL;
  t_op();
  /* 20: 0x2UL | 0xFFFFFFFFUL = 0xFFFFFFFFUL */
  id = 20;
  x = 0x2UL;
  y = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 21: 0x1UL | 0x7FUL = 0x7FUL */
  id = 21;
  x = 0x1UL;
  y = 0x7FUL;
  e = 0x7FUL;
  t_op();
  /* 22: 0x7FUL | 0x7FUL = 0x7FUL */
  id = 22;
  x = 0x7FUL;
  y = 0x7FUL;
  e = 0x7FUL;
  t_op();
  /* 23: 0x142C039CUL | 0x5345D055UL = 0x576DD3DDUL */
  id = 23;
  x = 0x142C039CUL;
  y = 0x5345D055UL;
  e = 0x576DD3DDUL;
  t_op();
  /* 24: 0x6E8153C2UL | 0x9BE16DA4UL = 0xFFE17FE6UL */
  id = 24;
  x = 0x6E8153C2UL;
  y = 0x9BE16DA4UL;
  e = 0xFFE17FE6UL;
  t_op();
  /* 25: 0x556DDF27UL | 0xB8B26568UL = 0xFDFFFF6FUL */
  id = 25;
  x = 0x556DDF27UL;
  y = 0xB8B26568UL;
  e = 0xFDFFFF6FUL;
  t_op();
  /* 26: 0x2DE99EB0UL | 0x633D7C88UL = 0x6FFDFEB8UL */
  id = 26;
  x = 0x2DE99EB0UL;
  y = 0x633D7C88UL;
  e = 0x6FFDFEB8UL;
  t_op();
  /* 27: 0xF6073275UL | 0x252407A7UL = 0xF72737F7UL */
  id = 27;
  x = 0xF6073275UL;
  y = 0x252407A7UL;
  e = 0xF72737F7UL;
  t_op();
  /* 28: 0xB714A0F9UL | 0x4EC015B5UL = 0xFFD4B5FDUL */
  id = 28;
  x = 0xB714A0F9UL;
  y = 0x4EC015B5UL;
  e = 0xFFD4B5FDUL;
  t_op();
  /* 29: 0x21A5B8B9UL | 0xB7A08085UL = 0xB7A5B8BDUL */
  id = 29;
  x = 0x21A5B8B9UL;
  y = 0xB7A08085UL;
  e = 0xB7A5B8BDUL;
  t_op();
  /* 30: 0x2D50D637UL | 0x77846990UL = 0x7FD4FFB7UL */
  id = 30;
  x = 0x2D50D637UL;
  y = 0x77846990UL;
  e = 0x7FD4FFB7UL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
