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
  /* 1: (long)(-2147483647L - 1) / 2L = -1073741824L */
  id = 1;
  x = (long)(-2147483647L - 1);
  y = 2L;
  e = -1073741824L;
  t_as();
  /* 2: (long)(-2147483647L - 1) / -1L = (long)(-2147483647L - 1) */
  id = 2;
  x = (long)(-2147483647L - 1);
  y = -1L;
  e = (long)(-2147483647L - 1);
  t_loc();
  /* 3: (long)(-2147483647L - 1) / -2L = 1073741824L */
  id = 3;
  x = (long)(-2147483647L - 1);
  y = -2L;
  e = 1073741824L;
  t_pa();
  /* 4: (long)(-2147483647L - 1) / 3L = -715827882L */
  id = 4;
  x = (long)(-2147483647L - 1);
  y = 3L;
  e = -715827882L;
  t_op();
  /* 5: (long)(-2147483647L - 1) / 255L = -8421504L */
  id = 5;
  x = (long)(-2147483647L - 1);
  y = 255L;
  e = -8421504L;
  t_as();
  /* 6: (long)(-2147483647L - 1) / -128L = 16777216L */
  id = 6;
  x = (long)(-2147483647L - 1);
  y = -128L;
  e = 16777216L;
  t_loc();
  /* 7: (long)(-2147483647L - 1) / 7L = -306783378L */
  id = 7;
  x = (long)(-2147483647L - 1);
  y = 7L;
  e = -306783378L;
  t_pa();
  /* 8: (long)(-2147483647L - 1) / 256L = -8388608L */
  id = 8;
  x = (long)(-2147483647L - 1);
  y = 256L;
  e = -8388608L;
  t_op();
  /* 9: 2147483647L / 0L = 0L */
  id = 9;
  x = 2147483647L;
  y = 0L;
  e = 0L;
  t_as();
  /* 10: 2147483647L / 1L = 2147483647L */
  id = 10;
  x = 2147483647L;
  y = 1L;
  e = 2147483647L;
  t_loc();
  /* 11: 2147483647L / 2L = 1073741823L */
  id = 11;
  x = 2147483647L;
  y = 2L;
  e = 1073741823L;
  t_pa();
  /* 12: 2147483647L / -1L = -2147483647L */
  id = 12;
  x = 2147483647L;
  y = -1L;
  e = -2147483647L;
  t_op();
  /* 13: 2147483647L / -2L = -1073741823L */
  id = 13;
  x = 2147483647L;
  y = -2L;
  e = -1073741823L;
  t_as();
  /* 14: 2147483647L / 3L = 715827882L */
  id = 14;
  x = 2147483647L;
  y = 3L;
  e = 715827882L;
  t_loc();
  /* 15: 2147483647L / 255L = 8421504L */
  id = 15;
  x = 2147483647L;
  y = 255L;
  e = 8421504L;
  t_pa();
  /* 16: 2147483647L / -128L = -16777215L */
  id = 16;
  x = 2147483647L;
  y = -128L;
  e = -16777215L;
  t_op();
  /* 17: 2147483647L / 7L = 306783378L */
  id = 17;
  x = 2147483647L;
  y = 7L;
  e = 306783378L;
  t_as();
  /* 18: 2147483647L / 256L = 8388607L */
  id = 18;
  x = 2147483647L;
  y = 256L;
  e = 8388607L;
  t_loc();
  /* 19: 4660L / 0L = 0L */
  id = 19;
  x = 4660L;
  y = 0L;
  e = 0L;
  t_pa();
  /* 20: 4660L / 1L = 4660L */
  id = 20;
  x = 4660L;
  y = 1L;
  e = 4660L;
  t_op();
  /* 21: 4660L / 2L = 2330L */
  id = 21;
  x = 4660L;
  y = 2L;
  e = 2330L;
  t_as();
  /* 22: 4660L / -1L = -4660L */
  id = 22;
  x = 4660L;
  y = -1L;
  e = -4660L;
  t_loc();
  /* 23: 4660L / -2L = -2330L */
  id = 23;
  x = 4660L;
  y = -2L;
  e = -2330L;
  t_pa();
  /* 24: 4660L / 3L = 1553L */
  id = 24;
  x = 4660L;
  y = 3L;
  e = 1553L;
  t_op();
  /* 25: 4660L / 255L = 18L */
  id = 25;
  x = 4660L;
  y = 255L;
  e = 18L;
  t_as();
  /* 26: 4660L / -128L = -36L */
  id = 26;
  x = 4660L;
  y = -128L;
  e = -36L;
  t_loc();
  /* 27: 4660L / 7L = 665L */
  id = 27;
  x = 4660L;
  y = 7L;
  e = 665L;
  t_pa();
  /* 28: 4660L / 256L = 18L */
  id = 28;
  x = 4660L;
  y = 256L;
  e = 18L;
  t_op();
  /* 29: 2094500924L / 200L = 10472504L */
  id = 29;
  x = 2094500924L;
  y = 200L;
  e = 10472504L;
  t_as();
  /* 30: -150006590L / 79632703L = -1L */
  id = 30;
  x = -150006590L;
  y = 79632703L;
  e = -1L;
  t_loc();
  /* 31: 93945368L / 31L = 3030495L */
  id = 31;
  x = 93945368L;
  y = 31L;
  e = 3030495L;
  t_pa();
  /* 32: 1078627561L / 205L = 5261597L */
  id = 32;
  x = 1078627561L;
  y = 205L;
  e = 5261597L;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
