/* / of long (written by gencases.py) */
long x, y;
long r, e;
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
  long l;
  l = x;
  l /= y;
  r = l;
  check();
}
long t_par(long a, long b) {
  a /= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x / 0L;
  check();
}
void t_k1(void) {
  r = x / 1L;
  check();
}
void t_k2(void) {
  r = x / 2L;
  check();
}
void t_k8(void) {
  r = x / 8L;
  check();
}
void t_k3(void) {
  r = x / 3L;
  check();
}
void t_k10(void) {
  r = x / 10L;
  check();
}
void t_k255(void) {
  r = x / 255L;
  check();
}
void t_km1(void) {
  r = x / -1L;
  check();
}
void t_km2(void) {
  r = x / -2L;
  check();
}
void t_km8(void) {
  r = x / -8L;
  check();
}
void t_km3(void) {
  r = x / -3L;
  check();
}
void main(void) {
  /* 1: 0L / 0L = 0L */
  id = 1;
  x = 0L;
  y = 0L;
  e = 0L;
  t_as();
  /* 2: 0L / 1L = 0L */
  id = 2;
  x = 0L;
  y = 1L;
  e = 0L;
  t_loc();
  /* 3: 0L / 2L = 0L */
  id = 3;
  x = 0L;
  y = 2L;
  e = 0L;
  t_pa();
  /* 4: 0L / -1L = 0L */
  id = 4;
  x = 0L;
  y = -1L;
  e = 0L;
  t_op();
  /* 5: 0L / -2L = 0L */
  id = 5;
  x = 0L;
  y = -2L;
  e = 0L;
  t_as();
  /* 6: 0L / 3L = 0L */
  id = 6;
  x = 0L;
  y = 3L;
  e = 0L;
  t_loc();
  /* 7: 0L / 255L = 0L */
  id = 7;
  x = 0L;
  y = 255L;
  e = 0L;
  t_pa();
  /* 8: 0L / -128L = 0L */
  id = 8;
  x = 0L;
  y = -128L;
  e = 0L;
  t_op();
  /* 9: 0L / 7L = 0L */
  id = 9;
  x = 0L;
  y = 7L;
  e = 0L;
  t_as();
  /* 10: 0L / 256L = 0L */
  id = 10;
  x = 0L;
  y = 256L;
  e = 0L;
  t_loc();
  /* 11: 1L / 0L = 0L */
  id = 11;
  x = 1L;
  y = 0L;
  e = 0L;
  t_pa();
  /* 12: 1L / 1L = 1L */
  id = 12;
  x = 1L;
  y = 1L;
  e = 1L;
  t_op();
  /* 13: 1L / 2L = 0L */
  id = 13;
  x = 1L;
  y = 2L;
  e = 0L;
  t_as();
  /* 14: 1L / -1L = -1L */
  id = 14;
  x = 1L;
  y = -1L;
  e = -1L;
  t_loc();
  /* 15: 1L / -2L = 0L */
  id = 15;
  x = 1L;
  y = -2L;
  e = 0L;
  t_pa();
  /* 16: 1L / 3L = 0L */
  id = 16;
  x = 1L;
  y = 3L;
  e = 0L;
  t_op();
  /* 17: 1L / 255L = 0L */
  id = 17;
  x = 1L;
  y = 255L;
  e = 0L;
  t_as();
  /* 18: 1L / -128L = 0L */
  id = 18;
  x = 1L;
  y = -128L;
  e = 0L;
  t_loc();
  /* 19: 1L / 7L = 0L */
  id = 19;
  x = 1L;
  y = 7L;
  e = 0L;
  t_pa();
  /* 20: 1L / 256L = 0L */
  id = 20;
  x = 1L;
  y = 256L;
  e = 0L;
  t_op();
  /* 21: -1L / 0L = 0L */
  id = 21;
  x = -1L;
  y = 0L;
  e = 0L;
  t_as();
  /* 22: -1L / 1L = -1L */
  id = 22;
  x = -1L;
  y = 1L;
  e = -1L;
  t_loc();
  /* 23: -1L / 2L = 0L */
  id = 23;
  x = -1L;
  y = 2L;
  e = 0L;
  t_pa();
  /* 24: -1L / -1L = 1L */
  id = 24;
  x = -1L;
  y = -1L;
  e = 1L;
  t_op();
  /* 25: -1L / -2L = 0L */
  id = 25;
  x = -1L;
  y = -2L;
  e = 0L;
  t_as();
  /* 26: -1L / 3L = 0L */
  id = 26;
  x = -1L;
  y = 3L;
  e = 0L;
  t_loc();
  /* 27: -1L / 255L = 0L */
  id = 27;
  x = -1L;
  y = 255L;
  e = 0L;
  t_pa();
  /* 28: -1L / -128L = 0L */
  id = 28;
  x = -1L;
  y = -128L;
  e = 0L;
  t_op();
  /* 29: -1L / 7L = 0L */
  id = 29;
  x = -1L;
  y = 7L;
  e = 0L;
  t_as();
  /* 30: -1L / 256L = 0L */
  id = 30;
  x = -1L;
  y = 256L;
  e = 0L;
  t_loc();
  /* 31: (long)(-2147483647L - 1) / 0L = 0L */
  id = 31;
  x = (long)(-2147483647L - 1);
  y = 0L;
  e = 0L;
  t_pa();
  /* 32: (long)(-2147483647L - 1) / 1L = (long)(-2147483647L - 1) */
  id = 32;
  x = (long)(-2147483647L - 1);
  y = 1L;
  e = (long)(-2147483647L - 1);
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
