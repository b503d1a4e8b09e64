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
  /* 1: 0LL % 0LL = 0LL */
  id = 1;
  x = 0LL;
  y = 0LL;
  e = 0LL;
  t_as();
  /* 2: 0LL % 1LL = 0LL */
  id = 2;
  x = 0LL;
  y = 1LL;
  e = 0LL;
  t_loc();
  /* 3: 0LL % 2LL = 0LL */
  id = 3;
  x = 0LL;
  y = 2LL;
  e = 0LL;
  t_pa();
  /* 4: 0LL % -1LL = 0LL */
  id = 4;
  x = 0LL;
  y = -1LL;
  e = 0LL;
  t_op();
  /* 5: 0LL % -2LL = 0LL */
  id = 5;
  x = 0LL;
  y = -2LL;
  e = 0LL;
  t_as();
  /* 6: 0LL % 3LL = 0LL */
  id = 6;
  x = 0LL;
  y = 3LL;
  e = 0LL;
  t_loc();
  /* 7: 0LL % 255LL = 0LL */
  id = 7;
  x = 0LL;
  y = 255LL;
  e = 0LL;
  t_pa();
  /* 8: 0LL % -128LL = 0LL */
  id = 8;
  x = 0LL;
  y = -128LL;
  e = 0LL;
  t_op();
  /* 9: 0LL % 7LL = 0LL */
  id = 9;
  x = 0LL;
  y = 7LL;
  e = 0LL;
  t_as();
  /* 10: 0LL % 256LL = 0LL */
  id = 10;
  x = 0LL;
  y = 256LL;
  e = 0LL;
  t_loc();
  /* 11: 1LL % 0LL = 1LL */
  id = 11;
  x = 1LL;
  y = 0LL;
  e = 1LL;
  t_pa();
  /* 12: 1LL % 1LL = 0LL */
  id = 12;
  x = 1LL;
  y = 1LL;
  e = 0LL;
  t_op();
  /* 13: 1LL % 2LL = 1LL */
  id = 13;
  x = 1LL;
  y = 2LL;
  e = 1LL;
  t_as();
  /* 14: 1LL % -1LL = 0LL */
  id = 14;
  x = 1LL;
  y = -1LL;
  e = 0LL;
  t_loc();
  /* 15: 1LL % -2LL = 1LL */
  id = 15;
  x = 1LL;
  y = -2LL;
  e = 1LL;
  t_pa();
  /* 16: 1LL % 3LL = 1LL */
  id = 16;
  x = 1LL;
  y = 3LL;
  e = 1LL;
  t_op();
  /* 17: 1LL % 255LL = 1LL */
  id = 17;
  x = 1LL;
  y = 255LL;
  e = 1LL;
  t_as();
  /* 18: 1LL % -128LL = 1LL */
  id = 18;
  x = 1LL;
  y = -128LL;
  e = 1LL;
  t_loc();
  /* 19: 1LL % 7LL = 1LL */
  id = 19;
  x = 1LL;
  y = 7LL;
  e = 1LL;
  t_pa();
  /* 20: 1LL % 256LL = 1LL */
  id = 20;
  x = 1LL;
  y = 256LL;
  e = 1LL;
  t_op();
  /* 21: -1LL % 0LL = -1LL */
  id = 21;
  x = -1LL;
  y = 0LL;
  e = -1LL;
  t_as();
  /* 22: -1LL % 1LL = 0LL */
  id = 22;
  x = -1LL;
  y = 1LL;
  e = 0LL;
  t_loc();
  /* 23: -1LL % 2LL = -1LL */
  id = 23;
  x = -1LL;
  y = 2LL;
  e = -1LL;
  t_pa();
  /* 24: -1LL % -1LL = 0LL */
  id = 24;
  x = -1LL;
  y = -1LL;
  e = 0LL;
  t_op();
  /* 25: -1LL % -2LL = -1LL */
  id = 25;
  x = -1LL;
  y = -2LL;
  e = -1LL;
  t_as();
  /* 26: -1LL % 3LL = -1LL */
  id = 26;
  x = -1LL;
  y = 3LL;
  e = -1LL;
  t_loc();
  /* 27: -1LL % 255LL = -1LL */
  id = 27;
  x = -1LL;
  y = 255LL;
  e = -1LL;
  t_pa();
  /* 28: -1LL % -128LL = -1LL */
  id = 28;
  x = -1LL;
  y = -128LL;
  e = -1LL;
  t_op();
  /* 29: -1LL % 7LL = -1LL */
  id = 29;
  x = -1LL;
  y = 7LL;
  e = -1LL;
  t_as();
  /* 30: -1LL % 256LL = -1LL */
  id = 30;
  x = -1LL;
  y = 256LL;
  e = -1LL;
  t_loc();
  /* 31: (long long)(-9223372036854775807LL - 1) % 0LL = (long long)(-9223372036854775807LL - 1) */
  id = 31;
  x = (long long)(-9223372036854775807LL - 1);
  y = 0LL;
  e = (long long)(-9223372036854775807LL - 1);
  t_pa();
  /* 32: (long long)(-9223372036854775807LL - 1) % 1LL = 0LL */
  id = 32;
  x = (long long)(-9223372036854775807LL - 1);
  y = 1LL;
  e = 0LL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
