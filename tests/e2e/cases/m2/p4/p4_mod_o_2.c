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
  /* 1: (long long)(-9223372036854775807LL - 1) % 2LL = 0LL */
  id = 1;
  x = (long long)(-9223372036854775807LL - 1);
  y = 2LL;
  e = 0LL;
  t_as();
  /* 2: (long long)(-9223372036854775807LL - 1) % -1LL = 0LL */
  id = 2;
  x = (long long)(-9223372036854775807LL - 1);
  y = -1LL;
  e = 0LL;
  t_loc();
  /* 3: (long long)(-9223372036854775807LL - 1) % -2LL = 0LL */
  id = 3;
  x = (long long)(-9223372036854775807LL - 1);
  y = -2LL;
  e = 0LL;
  t_pa();
  /* 4: (long long)(-9223372036854775807LL - 1) % 3LL = -2LL */
  id = 4;
  x = (long long)(-9223372036854775807LL - 1);
  y = 3LL;
  e = -2LL;
  t_op();
  /* 5: (long long)(-9223372036854775807LL - 1) % 255LL = -128LL */
  id = 5;
  x = (long long)(-9223372036854775807LL - 1);
  y = 255LL;
  e = -128LL;
  t_as();
  /* 6: (long long)(-9223372036854775807LL - 1) % -128LL = 0LL */
  id = 6;
  x = (long long)(-9223372036854775807LL - 1);
  y = -128LL;
  e = 0LL;
  t_loc();
  /* 7: (long long)(-9223372036854775807LL - 1) % 7LL = -1LL */
  id = 7;
  x = (long long)(-9223372036854775807LL - 1);
  y = 7LL;
  e = -1LL;
  t_pa();
  /* 8: (long long)(-9223372036854775807LL - 1) % 256LL = 0LL */
  id = 8;
  x = (long long)(-9223372036854775807LL - 1);
  y = 256LL;
  e = 0LL;
  t_op();
  /* 9: 9223372036854775807LL % 0LL = 9223372036854775807LL */
  id = 9;
  x = 9223372036854775807LL;
  y = 0LL;
  e = 9223372036854775807LL;
  t_as();
  /* 10: 9223372036854775807LL % 1LL = 0LL */
  id = 10;
  x = 9223372036854775807LL;
  y = 1LL;
  e = 0LL;
  t_loc();
  /* 11: 9223372036854775807LL % 2LL = 1LL */
  id = 11;
  x = 9223372036854775807LL;
  y = 2LL;
  e = 1LL;
  t_pa();
  /* 12: 9223372036854775807LL % -1LL = 0LL */
  id = 12;
  x = 9223372036854775807LL;
  y = -1LL;
  e = 0LL;
  t_op();
  /* 13: 9223372036854775807LL % -2LL = 1LL */
  id = 13;
  x = 9223372036854775807LL;
  y = -2LL;
  e = 1LL;
  t_as();
  /* 14: 9223372036854775807LL % 3LL = 1LL */
  id = 14;
  x = 9223372036854775807LL;
  y = 3LL;
  e = 1LL;
  t_loc();
  /* 15: 9223372036854775807LL % 255LL = 127LL */
  id = 15;
  x = 9223372036854775807LL;
  y = 255LL;
  e = 127LL;
  t_pa();
  /* 16: 9223372036854775807LL % -128LL = 127LL */
  id = 16;
  x = 9223372036854775807LL;
  y = -128LL;
  e = 127LL;
  t_op();
  /* 17: 9223372036854775807LL % 7LL = 0LL */
  id = 17;
  x = 9223372036854775807LL;
  y = 7LL;
  e = 0LL;
  t_as();
  /* 18: 9223372036854775807LL % 256LL = 255LL */
  id = 18;
  x = 9223372036854775807LL;
  y = 256LL;
  e = 255LL;
  t_loc();
  /* 19: 4660LL % 0LL = 4660LL */
  id = 19;
  x = 4660LL;
  y = 0LL;
  e = 4660LL;
  t_pa();
  /* 20: 4660LL % 1LL = 0LL */
  id = 20;
  x = 4660LL;
  y = 1LL;
  e = 0LL;
  t_op();
  /* 21: 4660LL % 2LL = 0LL */
  id = 21;
  x = 4660LL;
  y = 2LL;
  e = 0LL;
  t_as();
  /* 22: 4660LL % -1LL = 0LL */
  id = 22;
  x = 4660LL;
  y = -1LL;
  e = 0LL;
  t_loc();
  /* 23: 4660LL % -2LL = 0LL */
  id = 23;
  x = 4660LL;
  y = -2LL;
  e = 0LL;
  t_pa();
  /* 24: 4660LL % 3LL = 1LL */
  id = 24;
  x = 4660LL;
  y = 3LL;
  e = 1LL;
  t_op();
  /* 25: 4660LL % 255LL = 70LL */
  id = 25;
  x = 4660LL;
  y = 255LL;
  e = 70LL;
  t_as();
  /* 26: 4660LL % -128LL = 52LL */
  id = 26;
  x = 4660LL;
  y = -128LL;
  e = 52LL;
  t_loc();
  /* 27: 4660LL % 7LL = 5LL */
  id = 27;
  x = 4660LL;
  y = 7LL;
  e = 5LL;
  t_pa();
  /* 28: 4660LL % 256LL = 52LL */
  id = 28;
  x = 4660LL;
  y = 256LL;
  e = 52LL;
  t_op();
  /* 29: -1669223698685667495LL % -7823581453450465880LL = -1669223698685667495LL */
  id = 29;
  x = -1669223698685667495LL;
  y = -7823581453450465880LL;
  e = -1669223698685667495LL;
  t_as();
  /* 30: -552801917890025366LL % 228LL = -182LL */
  id = 30;
  x = -552801917890025366LL;
  y = 228LL;
  e = -182LL;
  t_loc();
  /* 31: -9155292463836589564LL % 6666218403539952855LL = -2489074060296636709LL */
  id = 31;
  x = -9155292463836589564LL;
  y = 6666218403539952855LL;
  e = -2489074060296636709LL;
  t_pa();
  /* 32: -7346466697476211673LL % 1307063374LL = -824224689LL */
  id = 32;
  x = -7346466697476211673LL;
  y = 1307063374LL;
  e = -824224689LL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
