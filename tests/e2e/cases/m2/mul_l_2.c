/* * of long (written by gencases.py) */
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
  r = x * y;
  check();
}
void t_as(void) {
  r = x;
  r *= y;
  check();
}
void t_loc(void) {
  long l;
  l = x;
  l *= y;
  r = l;
  check();
}
long t_par(long a, long b) {
  a *= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k2(void) {
  r = x * 2L;
  check();
}
void t_k3(void) {
  r = x * 3L;
  check();
}
void t_k8(void) {
  r = x * 8L;
  check();
}
void t_k10(void) {
  r = x * 10L;
  check();
}
void t_k255(void) {
  r = x * 255L;
  check();
}
void t_km1(void) {
  r = x * -1L;
  check();
}
void t_km3(void) {
  r = x * -3L;
  check();
}
void main(void) {
  /* 1: 4660L * 1L = 4660L */
  id = 1;
  x = 4660L;
  y = 1L;
  e = 4660L;
  t_as();
  /* 2: 4660L * -1L = -4660L */
  id = 2;
  x = 4660L;
  y = -1L;
  e = -4660L;
  t_loc();
  /* 3: 4660L * 4660L = 21715600L */
  id = 3;
  x = 4660L;
  y = 4660L;
  e = 21715600L;
  t_pa();
  /* 4: 4660L * 3L = 13980L */
  id = 4;
  x = 4660L;
  y = 3L;
  e = 13980L;
  t_op();
  /* 5: 4660L * 255L = 1188300L */
  id = 5;
  x = 4660L;
  y = 255L;
  e = 1188300L;
  t_as();
  /* 6: 4660L * -128L = -596480L */
  id = 6;
  x = 4660L;
  y = -128L;
  e = -596480L;
  t_loc();
  /* 7: -1L * 2L */
  id = 7;
  x = -1L;
  e = -2L;
  t_k2();
  /* 8: 19088743L * 2L */
  id = 8;
  x = 19088743L;
  e = 38177486L;
  t_k2();
  /* 9: -1L * 3L */
  id = 9;
  x = -1L;
  e = -3L;
  t_k3();
  /* 10: 19088743L * 3L */
  id = 10;
  x = 19088743L;
  e = 57266229L;
  t_k3();
  /* 11: -1L * 8L */
  id = 11;
  x = -1L;
  e = -8L;
  t_k8();
  /* 12: 19088743L * 8L */
  id = 12;
  x = 19088743L;
  e = 152709944L;
  t_k8();
  /* 13: -1L * 10L */
  id = 13;
  x = -1L;
  e = -10L;
  t_k10();
  /* 14: 19088743L * 10L */
  id = 14;
  x = 19088743L;
  e = 190887430L;
  t_k10();
  /* 15: -1L * 255L */
  id = 15;
  x = -1L;
  e = -255L;
  t_k255();
  /* 16: -1L * -1L */
  id = 16;
  x = -1L;
  e = 1L;
  t_km1();
  /* 17: 2147483647L * -1L */
  id = 17;
  x = 2147483647L;
  e = -2147483647L;
  t_km1();
  /* 18: 19088743L * -1L */
  id = 18;
  x = 19088743L;
  e = -19088743L;
  t_km1();
  /* 19: -1L * -3L */
  id = 19;
  x = -1L;
  e = 3L;
  t_km3();
  /* 20: 19088743L * -3L */
  id = 20;
  x = 19088743L;
  e = -57266229L;
  t_km3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
