/* * of long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
long long x, y;
long long r, e;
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
  long long l;
  l = x;
  l *= y;
  r = l;
  check();
}
long long t_par(long long a, long long b) {
  a *= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k2(void) {
  r = x * 2LL;
  check();
}
void t_k3(void) {
  r = x * 3LL;
  check();
}
void t_k8(void) {
  r = x * 8LL;
  check();
}
void t_k10(void) {
  r = x * 10LL;
  check();
}
void t_k255(void) {
  r = x * 255LL;
  check();
}
void t_km1(void) {
  r = x * -1LL;
  check();
}
void t_km3(void) {
  r = x * -3LL;
  check();
}
void main(void) {
  /* 1: 4660LL * 1LL = 4660LL */
  id = 1;
  x = 4660LL;
  y = 1LL;
  e = 4660LL;
  t_as();
  /* 2: 4660LL * -1LL = -4660LL */
  id = 2;
  x = 4660LL;
  y = -1LL;
  e = -4660LL;
  t_loc();
  /* 3: 4660LL * 4660LL = 21715600LL */
  id = 3;
  x = 4660LL;
  y = 4660LL;
  e = 21715600LL;
  t_pa();
  /* 4: 4660LL * 3LL = 13980LL */
  id = 4;
  x = 4660LL;
  y = 3LL;
  e = 13980LL;
  t_op();
  /* 5: 4660LL * 255LL = 1188300LL */
  id = 5;
  x = 4660LL;
  y = 255LL;
  e = 1188300LL;
  t_as();
  /* 6: 4660LL * -128LL = -596480LL */
  id = 6;
  x = 4660LL;
  y = -128LL;
  e = -596480LL;
  t_loc();
  /* 7: -1LL * 2LL */
  id = 7;
  x = -1LL;
  e = -2LL;
  t_k2();
  /* 8: 19088743LL * 2LL */
  id = 8;
  x = 19088743LL;
  e = 38177486LL;
  t_k2();
  /* 9: -1LL * 3LL */
  id = 9;
  x = -1LL;
  e = -3LL;
  t_k3();
  /* 10: 19088743LL * 3LL */
  id = 10;
  x = 19088743LL;
  e = 57266229LL;
  t_k3();
  /* 11: -1LL * 8LL */
  id = 11;
  x = -1LL;
  e = -8LL;
  t_k8();
  /* 12: 19088743LL * 8LL */
  id = 12;
  x = 19088743LL;
  e = 152709944LL;
  t_k8();
  /* 13: -1LL * 10LL */
  id = 13;
  x = -1LL;
  e = -10LL;
  t_k10();
  /* 14: 19088743LL * 10LL */
  id = 14;
  x = 19088743LL;
  e = 190887430LL;
  t_k10();
  /* 15: -1LL * 255LL */
  id = 15;
  x = -1LL;
  e = -255LL;
  t_k255();
  /* 16: 19088743LL * 255LL */
  id = 16;
  x = 19088743LL;
  e = 4867629465LL;
  t_k255();
  /* 17: -1LL * -1LL */
  id = 17;
  x = -1LL;
  e = 1LL;
  t_km1();
  /* 18: 9223372036854775807LL * -1LL */
  id = 18;
  x = 9223372036854775807LL;
  e = -9223372036854775807LL;
  t_km1();
  /* 19: 19088743LL * -1LL */
  id = 19;
  x = 19088743LL;
  e = -19088743LL;
  t_km1();
  /* 20: -1LL * -3LL */
  id = 20;
  x = -1LL;
  e = 3LL;
  t_km3();
  /* 21: 19088743LL * -3LL */
  id = 21;
  x = 19088743LL;
  e = -57266229LL;
  t_km3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
