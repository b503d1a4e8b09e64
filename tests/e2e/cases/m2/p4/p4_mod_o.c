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
  /* 33: (long long)(-9223372036854775807LL - 1) % 2LL = 0LL */
  id = 33;
  x = (long long)(-9223372036854775807LL - 1);
  y = 2LL;
  e = 0LL;
  t_as();
  /* 34: (long long)(-9223372036854775807LL - 1) % -1LL = 0LL */
  id = 34;
  x = (long long)(-9223372036854775807LL - 1);
  y = -1LL;
  e = 0LL;
  t_loc();
  /* 35: (long long)(-9223372036854775807LL - 1) % -2LL = 0LL */
  id = 35;
  x = (long long)(-9223372036854775807LL - 1);
  y = -2LL;
  e = 0LL;
  t_pa();
  /* 36: (long long)(-9223372036854775807LL - 1) % 3LL = -2LL */
  id = 36;
  x = (long long)(-9223372036854775807LL - 1);
  y = 3LL;
  e = -2LL;
  t_op();
  /* 37: (long long)(-9223372036854775807LL - 1) % 255LL = -128LL */
  id = 37;
  x = (long long)(-9223372036854775807LL - 1);
  y = 255LL;
  e = -128LL;
  t_as();
  /* 38: (long long)(-9223372036854775807LL - 1) % -128LL = 0LL */
  id = 38;
  x = (long long)(-9223372036854775807LL - 1);
  y = -128LL;
  e = 0LL;
  t_loc();
  /* 39: (long long)(-9223372036854775807LL - 1) % 7LL = -1LL */
  id = 39;
  x = (long long)(-9223372036854775807LL - 1);
  y = 7LL;
  e = -1LL;
  t_pa();
  /* 40: (long long)(-9223372036854775807LL - 1) % 256LL = 0LL */
  id = 40;
  x = (long long)(-9223372036854775807LL - 1);
  y = 256LL;
  e = 0LL;
  t_op();
  /* 41: 9223372036854775807LL % 0LL = 9223372036854775807LL */
  id = 41;
  x = 9223372036854775807LL;
  y = 0LL;
  e = 9223372036854775807LL;
  t_as();
  /* 42: 9223372036854775807LL % 1LL = 0LL */
  id = 42;
  x = 9223372036854775807LL;
  y = 1LL;
  e = 0LL;
  t_loc();
  /* 43: 9223372036854775807LL % 2LL = 1LL */
  id = 43;
  x = 9223372036854775807LL;
  y = 2LL;
  e = 1LL;
  t_pa();
  /* 44: 9223372036854775807LL % -1LL = 0LL */
  id = 44;
  x = 9223372036854775807LL;
  y = -1LL;
  e = 0LL;
  t_op();
  /* 45: 9223372036854775807LL % -2LL = 1LL */
  id = 45;
  x = 9223372036854775807LL;
  y = -2LL;
  e = 1LL;
  t_as();
  /* 46: 9223372036854775807LL % 3LL = 1LL */
  id = 46;
  x = 9223372036854775807LL;
  y = 3LL;
  e = 1LL;
  t_loc();
  /* 47: 9223372036854775807LL % 255LL = 127LL */
  id = 47;
  x = 9223372036854775807LL;
  y = 255LL;
  e = 127LL;
  t_pa();
  /* 48: 9223372036854775807LL % -128LL = 127LL */
  id = 48;
  x = 9223372036854775807LL;
  y = -128LL;
  e = 127LL;
  t_op();
  /* 49: 9223372036854775807LL % 7LL = 0LL */
  id = 49;
  x = 9223372036854775807LL;
  y = 7LL;
  e = 0LL;
  t_as();
  /* 50: 9223372036854775807LL % 256LL = 255LL */
  id = 50;
  x = 9223372036854775807LL;
  y = 256LL;
  e = 255LL;
  t_loc();
  /* 51: 4660LL % 0LL = 4660LL */
  id = 51;
  x = 4660LL;
  y = 0LL;
  e = 4660LL;
  t_pa();
  /* 52: 4660LL % 1LL = 0LL */
  id = 52;
  x = 4660LL;
  y = 1LL;
  e = 0LL;
  t_op();
  /* 53: 4660LL % 2LL = 0LL */
  id = 53;
  x = 4660LL;
  y = 2LL;
  e = 0LL;
  t_as();
  /* 54: 4660LL % -1LL = 0LL */
  id = 54;
  x = 4660LL;
  y = -1LL;
  e = 0LL;
  t_loc();
  /* 55: 4660LL % -2LL = 0LL */
  id = 55;
  x = 4660LL;
  y = -2LL;
  e = 0LL;
  t_pa();
  /* 56: 4660LL % 3LL = 1LL */
  id = 56;
  x = 4660LL;
  y = 3LL;
  e = 1LL;
  t_op();
  /* 57: 4660LL % 255LL = 70LL */
  id = 57;
  x = 4660LL;
  y = 255LL;
  e = 70LL;
  t_as();
  /* 58: 4660LL % -128LL = 52LL */
  id = 58;
  x = 4660LL;
  y = -128LL;
  e = 52LL;
  t_loc();
  /* 59: 4660LL % 7LL = 5LL */
  id = 59;
  x = 4660LL;
  y = 7LL;
  e = 5LL;
  t_pa();
  /* 60: 4660LL % 256LL = 52LL */
  id = 60;
  x = 4660LL;
  y = 256LL;
  e = 52LL;
  t_op();
  /* 61: -1669223698685667495LL % -7823581453450465880LL = -1669223698685667495LL */
  id = 61;
  x = -1669223698685667495LL;
  y = -7823581453450465880LL;
  e = -1669223698685667495LL;
  t_as();
  /* 62: -552801917890025366LL % 228LL = -182LL */
  id = 62;
  x = -552801917890025366LL;
  y = 228LL;
  e = -182LL;
  t_loc();
  /* 63: -9155292463836589564LL % 6666218403539952855LL = -2489074060296636709LL */
  id = 63;
  x = -9155292463836589564LL;
  y = 6666218403539952855LL;
  e = -2489074060296636709LL;
  t_pa();
  /* 64: -7346466697476211673LL % 1307063374LL = -824224689LL */
  id = 64;
  x = -7346466697476211673LL;
  y = 1307063374LL;
  e = -824224689LL;
  t_op();
  /* 65: -7578720480908199153LL % -9220473088163593746LL = -7578720480908199153LL */
  id = 65;
  x = -7578720480908199153LL;
  y = -9220473088163593746LL;
  e = -7578720480908199153LL;
  t_as();
  /* 66: -5928480815317198625LL % 50LL = -25LL */
  id = 66;
  x = -5928480815317198625LL;
  y = 50LL;
  e = -25LL;
  t_loc();
  /* 67: -7227279474366598139LL % 68LL = -23LL */
  id = 67;
  x = -7227279474366598139LL;
  y = 68LL;
  e = -23LL;
  t_pa();
  /* 68: -5183473484194275327LL % 8923506913757037322LL = -5183473484194275327LL */
  id = 68;
  x = -5183473484194275327LL;
  y = 8923506913757037322LL;
  e = -5183473484194275327LL;
  t_op();
  /* 69: -1LL % 0LL */
  id = 69;
  x = -1LL;
  e = -1LL;
  t_k0();
  /* 70: 9223372036854775807LL % 0LL */
  id = 70;
  x = 9223372036854775807LL;
  e = 9223372036854775807LL;
  t_k0();
  /* 71: 19088743LL % 0LL */
  id = 71;
  x = 19088743LL;
  e = 19088743LL;
  t_k0();
  /* 72: -1LL % 1LL */
  id = 72;
  x = -1LL;
  e = 0LL;
  t_k1();
  /* 73: 9223372036854775807LL % 1LL */
  id = 73;
  x = 9223372036854775807LL;
  e = 0LL;
  t_k1();
  /* 74: 19088743LL % 1LL */
  id = 74;
  x = 19088743LL;
  e = 0LL;
  t_k1();
  /* 75: -1LL % 2LL */
  id = 75;
  x = -1LL;
  e = -1LL;
  t_k2();
  /* 76: 9223372036854775807LL % 2LL */
  id = 76;
  x = 9223372036854775807LL;
  e = 1LL;
  t_k2();
  /* 77: 19088743LL % 2LL */
  id = 77;
  x = 19088743LL;
  e = 1LL;
  t_k2();
  /* 78: -1LL % 8LL */
  id = 78;
  x = -1LL;
  e = -1LL;
  t_k8();
  /* 79: 9223372036854775807LL % 8LL */
  id = 79;
  x = 9223372036854775807LL;
  e = 7LL;
  t_k8();
  /* 80: 19088743LL % 8LL */
  id = 80;
  x = 19088743LL;
  e = 7LL;
  t_k8();
  /* 81: -1LL % 3LL */
  id = 81;
  x = -1LL;
  e = -1LL;
  t_k3();
  /* 82: 9223372036854775807LL % 3LL */
  id = 82;
  x = 9223372036854775807LL;
  e = 1LL;
  t_k3();
  /* 83: 19088743LL % 3LL */
  id = 83;
  x = 19088743LL;
  e = 1LL;
  t_k3();
  /* 84: -1LL % 10LL */
  id = 84;
  x = -1LL;
  e = -1LL;
  t_k10();
  /* 85: 9223372036854775807LL % 10LL */
  id = 85;
  x = 9223372036854775807LL;
  e = 7LL;
  t_k10();
  /* 86: 19088743LL % 10LL */
  id = 86;
  x = 19088743LL;
  e = 3LL;
  t_k10();
  /* 87: -1LL % 255LL */
  id = 87;
  x = -1LL;
  e = -1LL;
  t_k255();
  /* 88: 9223372036854775807LL % 255LL */
  id = 88;
  x = 9223372036854775807LL;
  e = 127LL;
  t_k255();
  /* 89: 19088743LL % 255LL */
  id = 89;
  x = 19088743LL;
  e = 208LL;
  t_k255();
  /* 90: -1LL % -1LL */
  id = 90;
  x = -1LL;
  e = 0LL;
  t_km1();
  /* 91: 9223372036854775807LL % -1LL */
  id = 91;
  x = 9223372036854775807LL;
  e = 0LL;
  t_km1();
  /* 92: 19088743LL % -1LL */
  id = 92;
  x = 19088743LL;
  e = 0LL;
  t_km1();
  /* 93: -1LL % -2LL */
  id = 93;
  x = -1LL;
  e = -1LL;
  t_km2();
  /* 94: 9223372036854775807LL % -2LL */
  id = 94;
  x = 9223372036854775807LL;
  e = 1LL;
  t_km2();
  /* 95: 19088743LL % -2LL */
  id = 95;
  x = 19088743LL;
  e = 1LL;
  t_km2();
  /* 96: -1LL % -8LL */
  id = 96;
  x = -1LL;
  e = -1LL;
  t_km8();
  /* 97: 9223372036854775807LL % -8LL */
  id = 97;
  x = 9223372036854775807LL;
  e = 7LL;
  t_km8();
  /* 98: 19088743LL % -8LL */
  id = 98;
  x = 19088743LL;
  e = 7LL;
  t_km8();
  /* 99: -1LL % -3LL */
  id = 99;
  x = -1LL;
  e = -1LL;
  t_km3();
  /* 100: 9223372036854775807LL % -3LL */
  id = 100;
  x = 9223372036854775807LL;
  e = 1LL;
  t_km3();
  /* 101: 19088743LL % -3LL */
  id = 101;
  x = 19088743LL;
  e = 1LL;
  t_km3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
