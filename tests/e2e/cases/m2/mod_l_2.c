/* % of long (written by gencases.py) */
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
  r = x % y;
  check();
}
void t_as(void) {
  r = x;
  r %= y;
  check();
}
void t_loc(void) {
  long l;
  l = x;
  l %= y;
  r = l;
  check();
}
long t_par(long a, long b) {
  a %= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x % 0L;
  check();
}
void t_k1(void) {
  r = x % 1L;
  check();
}
void t_k2(void) {
  r = x % 2L;
  check();
}
void t_k8(void) {
  r = x % 8L;
  check();
}
void t_k3(void) {
  r = x % 3L;
  check();
}
void t_k10(void) {
  r = x % 10L;
  check();
}
void t_k255(void) {
  r = x % 255L;
  check();
}
void t_km1(void) {
  r = x % -1L;
  check();
}
void t_km2(void) {
  r = x % -2L;
  check();
}
void t_km8(void) {
  r = x % -8L;
  check();
}
void t_km3(void) {
  r = x % -3L;
  check();
}
void main(void) {
  /* 1: (long)(-2147483647L - 1) % 2L = 0L */
  id = 1;
  x = (long)(-2147483647L - 1);
  y = 2L;
  e = 0L;
  t_as();
  /* 2: (long)(-2147483647L - 1) % -1L = 0L */
  id = 2;
  x = (long)(-2147483647L - 1);
  y = -1L;
  e = 0L;
  t_loc();
  /* 3: (long)(-2147483647L - 1) % -2L = 0L */
  id = 3;
  x = (long)(-2147483647L - 1);
  y = -2L;
  e = 0L;
  t_pa();
  /* 4: (long)(-2147483647L - 1) % 3L = -2L */
  id = 4;
  x = (long)(-2147483647L - 1);
  y = 3L;
  e = -2L;
  t_op();
  /* 5: (long)(-2147483647L - 1) % 255L = -128L */
  id = 5;
  x = (long)(-2147483647L - 1);
  y = 255L;
  e = -128L;
  t_as();
  /* 6: (long)(-2147483647L - 1) % -128L = 0L */
  id = 6;
  x = (long)(-2147483647L - 1);
  y = -128L;
  e = 0L;
  t_loc();
  /* 7: (long)(-2147483647L - 1) % 7L = -2L */
  id = 7;
  x = (long)(-2147483647L - 1);
  y = 7L;
  e = -2L;
  t_pa();
  /* 8: (long)(-2147483647L - 1) % 256L = 0L */
  id = 8;
  x = (long)(-2147483647L - 1);
  y = 256L;
  e = 0L;
  t_op();
  /* 9: 2147483647L % 0L = 2147483647L */
  id = 9;
  x = 2147483647L;
  y = 0L;
  e = 2147483647L;
  t_as();
  /* 10: 2147483647L % 1L = 0L */
  id = 10;
  x = 2147483647L;
  y = 1L;
  e = 0L;
  t_loc();
  /* 11: 2147483647L % 2L = 1L */
  id = 11;
  x = 2147483647L;
  y = 2L;
  e = 1L;
  t_pa();
  /* 12: 2147483647L % -1L = 0L */
  id = 12;
  x = 2147483647L;
  y = -1L;
  e = 0L;
  t_op();
  /* 13: 2147483647L % -2L = 1L */
  id = 13;
  x = 2147483647L;
  y = -2L;
  e = 1L;
  t_as();
  /* 14: 2147483647L % 3L = 1L */
  id = 14;
  x = 2147483647L;
  y = 3L;
  e = 1L;
  t_loc();
  /* 15: 2147483647L % 255L = 127L */
  id = 15;
  x = 2147483647L;
  y = 255L;
  e = 127L;
  t_pa();
  /* 16: 2147483647L % -128L = 127L */
  id = 16;
  x = 2147483647L;
  y = -128L;
  e = 127L;
  t_op();
  /* 17: 2147483647L % 7L = 1L */
  id = 17;
  x = 2147483647L;
  y = 7L;
  e = 1L;
  t_as();
  /* 18: 2147483647L % 256L = 255L */
  id = 18;
  x = 2147483647L;
  y = 256L;
  e = 255L;
  t_loc();
  /* 19: 4660L % 0L = 4660L */
  id = 19;
  x = 4660L;
  y = 0L;
  e = 4660L;
  t_pa();
  /* 20: 4660L % 1L = 0L */
  id = 20;
  x = 4660L;
  y = 1L;
  e = 0L;
  t_op();
  /* 21: 4660L % 2L = 0L */
  id = 21;
  x = 4660L;
  y = 2L;
  e = 0L;
  t_as();
  /* 22: 4660L % -1L = 0L */
  id = 22;
  x = 4660L;
  y = -1L;
  e = 0L;
  t_loc();
  /* 23: 4660L % -2L = 0L */
  id = 23;
  x = 4660L;
  y = -2L;
  e = 0L;
  t_pa();
  /* 24: 4660L % 3L = 1L */
  id = 24;
  x = 4660L;
  y = 3L;
  e = 1L;
  t_op();
  /* 25: 4660L % 255L = 70L */
  id = 25;
  x = 4660L;
  y = 255L;
  e = 70L;
  t_as();
  /* 26: 4660L % -128L = 52L */
  id = 26;
  x = 4660L;
  y = -128L;
  e = 52L;
  t_loc();
  /* 27: 4660L % 7L = 5L */
  id = 27;
  x = 4660L;
  y = 7L;
  e = 5L;
  t_pa();
  /* 28: 4660L % 256L = 52L */
  id = 28;
  x = 4660L;
  y = 256L;
  e = 52L;
  t_op();
  /* 29: -518428897L % 40119L = -11179L */
  id = 29;
  x = -518428897L;
  y = 40119L;
  e = -11179L;
  t_as();
  /* 30: 2084796828L % 39484L = 2144L */
  id = 30;
  x = 2084796828L;
  y = 39484L;
  e = 2144L;
  t_loc();
  /* 31: 2038859299L % 122L = 57L */
  id = 31;
  x = 2038859299L;
  y = 122L;
  e = 57L;
  t_pa();
  /* 32: 2113218894L % -1197115204L = 916103690L */
  id = 32;
  x = 2113218894L;
  y = -1197115204L;
  e = 916103690L;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
