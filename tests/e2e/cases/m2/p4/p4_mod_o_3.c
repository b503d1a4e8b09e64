/* % of long long (written by gencases.py) */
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
  r = x % y;
  check();
}
void t_as(void) {
  r = x;
  r %= y;
  check();
}
void t_loc(void) {
  long long l;
  l = x;
  l %= y;
  r = l;
  check();
}
long long t_par(long long a, long long b) {
  a %= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x % 0LL;
  check();
}
void t_k1(void) {
  r = x % 1LL;
  check();
}
void t_k2(void) {
  r = x % 2LL;
  check();
}
void t_k8(void) {
  r = x % 8LL;
  check();
}
void t_k3(void) {
  r = x % 3LL;
  check();
}
void t_k10(void) {
  r = x % 10LL;
  check();
}
void t_k255(void) {
  r = x % 255LL;
  check();
}
void t_km1(void) {
  r = x % -1LL;
  check();
}
void t_km2(void) {
  r = x % -2LL;
  check();
}
void t_km8(void) {
  r = x % -8LL;
  check();
}
void t_km3(void) {
  r = x % -3LL;
  check();
}
void main(void) {
  /* 1: -7578720480908199153LL % -9220473088163593746LL = -7578720480908199153LL */
  id = 1;
  x = -7578720480908199153LL;
  y = -9220473088163593746LL;
  e = -7578720480908199153LL;
  t_as();
  /* 2: -5928480815317198625LL % 50LL = -25LL */
  id = 2;
  x = -5928480815317198625LL;
  y = 50LL;
  e = -25LL;
  t_loc();
  /* 3: -7227279474366598139LL % 68LL = -23LL */
  id = 3;
  x = -7227279474366598139LL;
  y = 68LL;
  e = -23LL;
  t_pa();
  /* 4: -5183473484194275327LL % 8923506913757037322LL = -5183473484194275327LL */
  id = 4;
  x = -5183473484194275327LL;
  y = 8923506913757037322LL;
  e = -5183473484194275327LL;
  t_op();
  /* 5: -1LL % 0LL */
  id = 5;
  x = -1LL;
  e = -1LL;
  t_k0();
  /* 6: 9223372036854775807LL % 0LL */
  id = 6;
  x = 9223372036854775807LL;
  e = 9223372036854775807LL;
  t_k0();
  /* 7: 19088743LL % 0LL */
  id = 7;
  x = 19088743LL;
  e = 19088743LL;
  t_k0();
  /* 8: -1LL % 1LL */
  id = 8;
  x = -1LL;
  e = 0LL;
  t_k1();
  /* 9: 9223372036854775807LL % 1LL */
  id = 9;
  x = 9223372036854775807LL;
  e = 0LL;
  t_k1();
  /* 10: 19088743LL % 1LL */
  id = 10;
  x = 19088743LL;
  e = 0LL;
  t_k1();
  /* 11: -1LL % 2LL */
  id = 11;
  x = -1LL;
  e = -1LL;
  t_k2();
  /* 12: 9223372036854775807LL % 2LL */
  id = 12;
  x = 9223372036854775807LL;
  e = 1LL;
  t_k2();
  /* 13: 19088743LL % 2LL */
  id = 13;
  x = 19088743LL;
  e = 1LL;
  t_k2();
  /* 14: -1LL % 8LL */
  id = 14;
  x = -1LL;
  e = -1LL;
  t_k8();
  /* 15: 9223372036854775807LL % 8LL */
  id = 15;
  x = 9223372036854775807LL;
  e = 7LL;
  t_k8();
  /* 16: 19088743LL % 8LL */
  id = 16;
  x = 19088743LL;
  e = 7LL;
  t_k8();
  /* 17: -1LL % 3LL */
  id = 17;
  x = -1LL;
  e = -1LL;
  t_k3();
  /* 18: 9223372036854775807LL % 3LL */
  id = 18;
  x = 9223372036854775807LL;
  e = 1LL;
  t_k3();
  /* 19: 19088743LL % 3LL */
  id = 19;
  x = 19088743LL;
  e = 1LL;
  t_k3();
  /* 20: -1LL % 10LL */
  id = 20;
  x = -1LL;
  e = -1LL;
  t_k10();
  /* 21: 9223372036854775807LL % 10LL */
  id = 21;
  x = 9223372036854775807LL;
  e = 7LL;
  t_k10();
  /* 22: 19088743LL % 10LL */
  id = 22;
  x = 19088743LL;
  e = 3LL;
  t_k10();
  /* 23: -1LL % 255LL */
  id = 23;
  x = -1LL;
  e = -1LL;
  t_k255();
  /* 24: 9223372036854775807LL % 255LL */
  id = 24;
  x = 9223372036854775807LL;
  e = 127LL;
  t_k255();
  /* 25: 19088743LL % 255LL */
  id = 25;
  x = 19088743LL;
  e = 208LL;
  t_k255();
  /* 26: -1LL % -1LL */
  id = 26;
  x = -1LL;
  e = 0LL;
  t_km1();
  /* 27: 9223372036854775807LL % -1LL */
  id = 27;
  x = 9223372036854775807LL;
  e = 0LL;
  t_km1();
  /* 28: 19088743LL % -1LL */
  id = 28;
  x = 19088743LL;
  e = 0LL;
  t_km1();
  /* 29: -1LL % -2LL */
  id = 29;
  x = -1LL;
  e = -1LL;
  t_km2();
  /* 30: 9223372036854775807LL % -2LL */
  id = 30;
  x = 9223372036854775807LL;
  e = 1LL;
  t_km2();
  /* 31: 19088743LL % -2LL */
  id = 31;
  x = 19088743LL;
  e = 1LL;
  t_km2();
  /* 32: -1LL % -8LL */
  id = 32;
  x = -1LL;
  e = -1LL;
  t_km8();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
