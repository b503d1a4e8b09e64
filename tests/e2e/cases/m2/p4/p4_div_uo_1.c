/* / of unsigned long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
unsigned long long x, y;
unsigned long long r, e;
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
  r = x / y;
  check();
}
void t_as(void) {
  r = x;
  r /= y;
  check();
}
void t_loc(void) {
  unsigned long long l;
  l = x;
  l /= y;
  r = l;
  check();
}
unsigned long long t_par(unsigned long long a, unsigned long long b) {
  a /= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x / 0x0ULL;
  check();
}
void t_k1(void) {
  r = x / 0x1ULL;
  check();
}
void t_k2(void) {
  r = x / 0x2ULL;
  check();
}
void t_k8(void) {
  r = x / 0x8ULL;
  check();
}
void t_k3(void) {
  r = x / 0x3ULL;
  check();
}
void t_k10(void) {
  r = x / 0xAULL;
  check();
}
void t_k255(void) {
  r = x / 0xFFULL;
  check();
}
void t_k9223372036854775808(void) {
  r = x / 0x8000000000000000ULL;
  check();
}
void main(void) {
  /* 1: 0x0ULL / 0x0ULL = 0x0ULL */
  id = 1;
  x = 0x0ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_as();
  /* 2: 0x0ULL / 0x1ULL = 0x0ULL */
  id = 2;
  x = 0x0ULL;
  y = 0x1ULL;
  e = 0x0ULL;
  t_loc();
  /* 3: 0x0ULL / 0x2ULL = 0x0ULL */
  id = 3;
  x = 0x0ULL;
  y = 0x2ULL;
  e = 0x0ULL;
  t_pa();
  /* 4: 0x0ULL / 0xFFFFFFFFFFFFFFFFULL = 0x0ULL */
  id = 4;
  x = 0x0ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_op();
  /* 5: 0x0ULL / 0xFFFFFFFFFFFFFFFEULL = 0x0ULL */
  id = 5;
  x = 0x0ULL;
  y = 0xFFFFFFFFFFFFFFFEULL;
  e = 0x0ULL;
  t_as();
  /* 6: 0x0ULL / 0x3ULL = 0x0ULL */
  id = 6;
  x = 0x0ULL;
  y = 0x3ULL;
  e = 0x0ULL;
  t_loc();
  /* 7: 0x0ULL / 0xFFULL = 0x0ULL */
  id = 7;
  x = 0x0ULL;
  y = 0xFFULL;
  e = 0x0ULL;
  t_pa();
  /* 8: 0x0ULL / 0xFFFFFFFFFFFFFF80ULL = 0x0ULL */
  id = 8;
  x = 0x0ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0x0ULL;
  t_op();
  /* 9: 0x0ULL / 0x7ULL = 0x0ULL */
  id = 9;
  x = 0x0ULL;
  y = 0x7ULL;
  e = 0x0ULL;
  t_as();
  /* 10: 0x0ULL / 0x100ULL = 0x0ULL */
  id = 10;
  x = 0x0ULL;
  y = 0x100ULL;
  e = 0x0ULL;
  t_loc();
  /* 11: 0x1ULL / 0x0ULL = 0x0ULL */
  id = 11;
  x = 0x1ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_pa();
  /* 12: 0x1ULL / 0x1ULL = 0x1ULL */
  id = 12;
  x = 0x1ULL;
  y = 0x1ULL;
  e = 0x1ULL;
  t_op();
  /* 13: 0x1ULL / 0x2ULL = 0x0ULL */
  id = 13;
  x = 0x1ULL;
  y = 0x2ULL;
  e = 0x0ULL;
  t_as();
  /* 14: 0x1ULL / 0xFFFFFFFFFFFFFFFFULL = 0x0ULL */
  id = 14;
  x = 0x1ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_loc();
  /* 15: 0x1ULL / 0xFFFFFFFFFFFFFFFEULL = 0x0ULL */
  id = 15;
  x = 0x1ULL;
  y = 0xFFFFFFFFFFFFFFFEULL;
  e = 0x0ULL;
  t_pa();
  /* 16: 0x1ULL / 0x3ULL = 0x0ULL */
  id = 16;
  x = 0x1ULL;
  y = 0x3ULL;
  e = 0x0ULL;
  t_op();
  /* 17: 0x1ULL / 0xFFULL = 0x0ULL */
  id = 17;
  x = 0x1ULL;
  y = 0xFFULL;
  e = 0x0ULL;
  t_as();
  /* 18: 0x1ULL / 0xFFFFFFFFFFFFFF80ULL = 0x0ULL */
  id = 18;
  x = 0x1ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0x0ULL;
  t_loc();
  /* 19: 0x1ULL / 0x7ULL = 0x0ULL */
  id = 19;
  x = 0x1ULL;
  y = 0x7ULL;
  e = 0x0ULL;
  t_pa();
  /* 20: 0x1ULL / 0x100ULL = 0x0ULL */
  id = 20;
  x = 0x1ULL;
  y = 0x100ULL;
  e = 0x0ULL;
  t_op();
  /* 21: 0xFFFFFFFFFFFFFFFFULL / 0x0ULL = 0x0ULL */
  id = 21;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_as();
  /* 22: 0xFFFFFFFFFFFFFFFFULL / 0x1ULL = 0xFFFFFFFFFFFFFFFFULL */
  id = 22;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x1ULL;
  e = 0xFFFFFFFFFFFFFFFFULL;
  t_loc();
  /* 23: 0xFFFFFFFFFFFFFFFFULL / 0x2ULL = 0x7FFFFFFFFFFFFFFFULL */
  id = 23;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x2ULL;
  e = 0x7FFFFFFFFFFFFFFFULL;
  t_pa();
  /* 24: 0xFFFFFFFFFFFFFFFFULL / 0xFFFFFFFFFFFFFFFFULL = 0x1ULL */
  id = 24;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x1ULL;
  t_op();
  /* 25: 0xFFFFFFFFFFFFFFFFULL / 0xFFFFFFFFFFFFFFFEULL = 0x1ULL */
  id = 25;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0xFFFFFFFFFFFFFFFEULL;
  e = 0x1ULL;
  t_as();
  /* 26: 0xFFFFFFFFFFFFFFFFULL / 0x3ULL = 0x5555555555555555ULL */
  id = 26;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x3ULL;
  e = 0x5555555555555555ULL;
  t_loc();
  /* 27: 0xFFFFFFFFFFFFFFFFULL / 0xFFULL = 0x101010101010101ULL */
  id = 27;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0xFFULL;
  e = 0x101010101010101ULL;
  t_pa();
  /* 28: 0xFFFFFFFFFFFFFFFFULL / 0xFFFFFFFFFFFFFF80ULL = 0x1ULL */
  id = 28;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0x1ULL;
  t_op();
  /* 29: 0xFFFFFFFFFFFFFFFFULL / 0x7ULL = 0x2492492492492492ULL */
  id = 29;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x7ULL;
  e = 0x2492492492492492ULL;
  t_as();
  /* 30: 0xFFFFFFFFFFFFFFFFULL / 0x100ULL = 0xFFFFFFFFFFFFFFULL */
  id = 30;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x100ULL;
  e = 0xFFFFFFFFFFFFFFULL;
  t_loc();
  /* 31: 0x80ULL / 0x0ULL = 0x0ULL */
  id = 31;
  x = 0x80ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_pa();
  /* 32: 0x80ULL / 0x1ULL = 0x80ULL */
  id = 32;
  x = 0x80ULL;
  y = 0x1ULL;
  e = 0x80ULL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
