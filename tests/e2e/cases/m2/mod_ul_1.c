/* % of unsigned long (written by gencases.py) */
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
  r = x % y;
  check();
}
void t_as(void) {
  r = x;
  r %= y;
  check();
}
void t_loc(void) {
  unsigned long l;
  l = x;
  l %= y;
  r = l;
  check();
}
unsigned long t_par(unsigned long a, unsigned long b) {
  a %= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x % 0x0UL;
  check();
}
void t_k1(void) {
  r = x % 0x1UL;
  check();
}
void t_k2(void) {
  r = x % 0x2UL;
  check();
}
void t_k8(void) {
  r = x % 0x8UL;
  check();
}
void t_k3(void) {
  r = x % 0x3UL;
  check();
}
void t_k10(void) {
  r = x % 0xAUL;
  check();
}
void t_k255(void) {
  r = x % 0xFFUL;
  check();
}
void t_k2147483648(void) {
  r = x % 0x80000000UL;
  check();
}
void main(void) {
  /* 1: 0x0UL % 0x0UL = 0x0UL */
  id = 1;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_as();
  /* 2: 0x0UL % 0x1UL = 0x0UL */
  id = 2;
  x = 0x0UL;
  y = 0x1UL;
  e = 0x0UL;
  t_loc();
  /* 3: 0x0UL % 0x2UL = 0x0UL */
  id = 3;
  x = 0x0UL;
  y = 0x2UL;
  e = 0x0UL;
  t_pa();
  /* 4: 0x0UL % 0xFFFFFFFFUL = 0x0UL */
  id = 4;
  x = 0x0UL;
  y = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_op();
  /* 5: 0x0UL % 0xFFFFFFFEUL = 0x0UL */
  id = 5;
  x = 0x0UL;
  y = 0xFFFFFFFEUL;
  e = 0x0UL;
  t_as();
  /* 6: 0x0UL % 0x3UL = 0x0UL */
  id = 6;
  x = 0x0UL;
  y = 0x3UL;
  e = 0x0UL;
  t_loc();
  /* 7: 0x0UL % 0xFFUL = 0x0UL */
  id = 7;
  x = 0x0UL;
  y = 0xFFUL;
  e = 0x0UL;
  t_pa();
  /* 8: 0x0UL % 0xFFFFFF80UL = 0x0UL */
  id = 8;
  x = 0x0UL;
  y = 0xFFFFFF80UL;
  e = 0x0UL;
  t_op();
  /* 9: 0x0UL % 0x7UL = 0x0UL */
  id = 9;
  x = 0x0UL;
  y = 0x7UL;
  e = 0x0UL;
  t_as();
  /* 10: 0x0UL % 0x100UL = 0x0UL */
  id = 10;
  x = 0x0UL;
  y = 0x100UL;
  e = 0x0UL;
  t_loc();
  /* 11: 0x1UL % 0x0UL = 0x1UL */
  id = 11;
  x = 0x1UL;
  y = 0x0UL;
  e = 0x1UL;
  t_pa();
  /* 12: 0x1UL % 0x1UL = 0x0UL */
  id = 12;
  x = 0x1UL;
  y = 0x1UL;
  e = 0x0UL;
  t_op();
  /* 13: 0x1UL % 0x2UL = 0x1UL */
  id = 13;
  x = 0x1UL;
  y = 0x2UL;
  e = 0x1UL;
  t_as();
  /* 14: 0x1UL % 0xFFFFFFFFUL = 0x1UL */
  id = 14;
  x = 0x1UL;
  y = 0xFFFFFFFFUL;
  e = 0x1UL;
  t_loc();
  /* 15: 0x1UL % 0xFFFFFFFEUL = 0x1UL */
  id = 15;
  x = 0x1UL;
  y = 0xFFFFFFFEUL;
  e = 0x1UL;
  t_pa();
  /* 16: 0x1UL % 0x3UL = 0x1UL */
  id = 16;
  x = 0x1UL;
  y = 0x3UL;
  e = 0x1UL;
  t_op();
  /* 17: 0x1UL % 0xFFUL = 0x1UL */
  id = 17;
  x = 0x1UL;
  y = 0xFFUL;
  e = 0x1UL;
  t_as();
  /* 18: 0x1UL % 0xFFFFFF80UL = 0x1UL */
  id = 18;
  x = 0x1UL;
  y = 0xFFFFFF80UL;
  e = 0x1UL;
  t_loc();
  /* 19: 0x1UL % 0x7UL = 0x1UL */
  id = 19;
  x = 0x1UL;
  y = 0x7UL;
  e = 0x1UL;
  t_pa();
  /* 20: 0x1UL % 0x100UL = 0x1UL */
  id = 20;
  x = 0x1UL;
  y = 0x100UL;
  e = 0x1UL;
  t_op();
  /* 21: 0xFFFFFFFFUL % 0x0UL = 0xFFFFFFFFUL */
  id = 21;
  x = 0xFFFFFFFFUL;
  y = 0x0UL;
  e = 0xFFFFFFFFUL;
  t_as();
  /* 22: 0xFFFFFFFFUL % 0x1UL = 0x0UL */
  id = 22;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0x0UL;
  t_loc();
  /* 23: 0xFFFFFFFFUL % 0x2UL = 0x1UL */
  id = 23;
  x = 0xFFFFFFFFUL;
  y = 0x2UL;
  e = 0x1UL;
  t_pa();
  /* 24: 0xFFFFFFFFUL % 0xFFFFFFFFUL = 0x0UL */
  id = 24;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_op();
  /* 25: 0xFFFFFFFFUL % 0xFFFFFFFEUL = 0x1UL */
  id = 25;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFFFEUL;
  e = 0x1UL;
  t_as();
  /* 26: 0xFFFFFFFFUL % 0x3UL = 0x0UL */
  id = 26;
  x = 0xFFFFFFFFUL;
  y = 0x3UL;
  e = 0x0UL;
  t_loc();
  /* 27: 0xFFFFFFFFUL % 0xFFUL = 0x0UL */
  id = 27;
  x = 0xFFFFFFFFUL;
  y = 0xFFUL;
  e = 0x0UL;
  t_pa();
  /* 28: 0xFFFFFFFFUL % 0xFFFFFF80UL = 0x7FUL */
  id = 28;
  x = 0xFFFFFFFFUL;
  y = 0xFFFFFF80UL;
  e = 0x7FUL;
  t_op();
  /* 29: 0xFFFFFFFFUL % 0x7UL = 0x3UL */
  id = 29;
  x = 0xFFFFFFFFUL;
  y = 0x7UL;
  e = 0x3UL;
  t_as();
  /* 30: 0xFFFFFFFFUL % 0x100UL = 0xFFUL */
  id = 30;
  x = 0xFFFFFFFFUL;
  y = 0x100UL;
  e = 0xFFUL;
  t_loc();
  /* 31: 0x80UL % 0x0UL = 0x80UL */
  id = 31;
  x = 0x80UL;
  y = 0x0UL;
  e = 0x80UL;
  t_pa();
  /* 32: 0x80UL % 0x1UL = 0x0UL */
  id = 32;
  x = 0x80UL;
  y = 0x1UL;
  e = 0x0UL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
