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
  /* 1: 1621256145L % 20032L = 6289L */
  id = 1;
  x = 1621256145L;
  y = 20032L;
  e = 6289L;
  t_as();
  /* 2: -1569945294L % 21193L = -10240L */
  id = 2;
  x = -1569945294L;
  y = 21193L;
  e = -10240L;
  t_loc();
  /* 3: 1574006826L % 41L = 16L */
  id = 3;
  x = 1574006826L;
  y = 41L;
  e = 16L;
  t_pa();
  /* 4: -125558721L % 96L = -33L */
  id = 4;
  x = -125558721L;
  y = 96L;
  e = -33L;
  t_op();
  /* 5: -1L % 0L */
  id = 5;
  x = -1L;
  e = -1L;
  t_k0();
  /* 6: 2147483647L % 0L */
  id = 6;
  x = 2147483647L;
  e = 2147483647L;
  t_k0();
  /* 7: 19088743L % 0L */
  id = 7;
  x = 19088743L;
  e = 19088743L;
  t_k0();
  /* 8: -1L % 1L */
  id = 8;
  x = -1L;
  e = 0L;
  t_k1();
  /* 9: 2147483647L % 1L */
  id = 9;
  x = 2147483647L;
  e = 0L;
  t_k1();
  /* 10: 19088743L % 1L */
  id = 10;
  x = 19088743L;
  e = 0L;
  t_k1();
  /* 11: -1L % 2L */
  id = 11;
  x = -1L;
  e = -1L;
  t_k2();
  /* 12: 2147483647L % 2L */
  id = 12;
  x = 2147483647L;
  e = 1L;
  t_k2();
  /* 13: 19088743L % 2L */
  id = 13;
  x = 19088743L;
  e = 1L;
  t_k2();
  /* 14: -1L % 8L */
  id = 14;
  x = -1L;
  e = -1L;
  t_k8();
  /* 15: 2147483647L % 8L */
  id = 15;
  x = 2147483647L;
  e = 7L;
  t_k8();
  /* 16: 19088743L % 8L */
  id = 16;
  x = 19088743L;
  e = 7L;
  t_k8();
  /* 17: -1L % 3L */
  id = 17;
  x = -1L;
  e = -1L;
  t_k3();
  /* 18: 2147483647L % 3L */
  id = 18;
  x = 2147483647L;
  e = 1L;
  t_k3();
  /* 19: 19088743L % 3L */
  id = 19;
  x = 19088743L;
  e = 1L;
  t_k3();
  /* 20: -1L % 10L */
  id = 20;
  x = -1L;
  e = -1L;
  t_k10();
  /* 21: 2147483647L % 10L */
  id = 21;
  x = 2147483647L;
  e = 7L;
  t_k10();
  /* 22: 19088743L % 10L */
  id = 22;
  x = 19088743L;
  e = 3L;
  t_k10();
  /* 23: -1L % 255L */
  id = 23;
  x = -1L;
  e = -1L;
  t_k255();
  /* 24: 2147483647L % 255L */
  id = 24;
  x = 2147483647L;
  e = 127L;
  t_k255();
  /* 25: 19088743L % 255L */
  id = 25;
  x = 19088743L;
  e = 208L;
  t_k255();
  /* 26: -1L % -1L */
  id = 26;
  x = -1L;
  e = 0L;
  t_km1();
  /* 27: 2147483647L % -1L */
  id = 27;
  x = 2147483647L;
  e = 0L;
  t_km1();
  /* 28: 19088743L % -1L */
  id = 28;
  x = 19088743L;
  e = 0L;
  t_km1();
  /* 29: -1L % -2L */
  id = 29;
  x = -1L;
  e = -1L;
  t_km2();
  /* 30: 2147483647L % -2L */
  id = 30;
  x = 2147483647L;
  e = 1L;
  t_km2();
  /* 31: 19088743L % -2L */
  id = 31;
  x = 19088743L;
  e = 1L;
  t_km2();
  /* 32: -1L % -8L */
  id = 32;
  x = -1L;
  e = -1L;
  t_km8();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
