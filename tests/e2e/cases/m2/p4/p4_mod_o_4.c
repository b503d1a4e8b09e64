/* % of long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
long long x, y;
long long r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* Expects id, e and r to be set beforehand; a mismatch only updates the counters, so later cases
   still run. */
void check(void) {
  if (r != e) {
    fails++;
    /* Case ids start at 1, so 0 means nothing has failed yet and later failures keep the earliest
       id. */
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
  /* 1: 9223372036854775807LL % -8LL */
  id = 1;
  x = 9223372036854775807LL;
  /* The remainder takes the dividend's sign, so the negative divisor still leaves 7, the low three
     bits. */
  e = 7LL;
  t_km8();
  /* 2: 19088743LL % -8LL */
  id = 2;
  x = 19088743LL;
  e = 7LL;
  t_km8();
  /* 3: -1LL % -3LL */
  id = 3;
  x = -1LL;
  /* The quotient -1 / -3 truncates to 0, leaving the whole dividend as remainder. */
  e = -1LL;
  t_km3();
  /* 4: 9223372036854775807LL % -3LL */
  id = 4;
  x = 9223372036854775807LL;
  /* 2^63 leaves 2 modulo 3, so 2^63 - 1 leaves 1. */
  e = 1LL;
  t_km3();
  /* 5: 19088743LL % -3LL */
  id = 5;
  x = 19088743LL;
  e = 1LL;
  t_km3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
