/* / of int (written by gencases.py) */
int x, y;
int r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    /* Later mismatches still raise fails but leave first alone, so it names the case to look at
       first. */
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
  int l;
  l = x;
  l /= y;
  r = l;
  check();
}
int t_par(int a, int b) {
  a /= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
/* The divisor is a literal here and in the other t_k functions, so they depend on x alone and
   ignore y. */
void t_k0(void) {
  r = x / 0;
  check();
}
void t_k1(void) {
  r = x / 1;
  check();
}
void t_k2(void) {
  r = x / 2;
  check();
}
void t_k8(void) {
  r = x / 8;
  check();
}
void t_k3(void) {
  r = x / 3;
  check();
}
void t_k10(void) {
  r = x / 10;
  check();
}
void t_k255(void) {
  r = x / 255;
  check();
}
void t_km1(void) {
  r = x / -1;
  check();
}
void t_km2(void) {
  r = x / -2;
  check();
}
void t_km8(void) {
  r = x / -8;
  check();
}
void t_km3(void) {
  r = x / -3;
  check();
}
void main(void) {
  /* 1: -12887 / 175 = -73 */
  id = 1;
  x = -12887;
  y = 175;
  /* 175 * 73 = 12775 leaves a remainder of -112, so the quotient truncates to -73; rounding down
     would give -74. */
  e = -73;
  t_as();
  /* 2: 5774 / 85 = 67 */
  id = 2;
  x = 5774;
  y = 85;
  e = 67;
  t_loc();
  /* 3: -640 / 23733 = 0 */
  id = 3;
  x = -640;
  y = 23733;
  /* The divisor is larger in magnitude than the dividend, so the quotient is 0 despite the
     negative sign. */
  e = 0;
  t_pa();
  /* 4: -13089 / 206 = -63 */
  id = 4;
  x = -13089;
  y = 206;
  e = -63;
  t_op();
  /* 5: -1 / 0 */
  id = 5;
  /* From here on the cases set no y; it keeps 206 from case 4, which the literal-divisor functions
     never read. */
  x = -1;
  e = 0;
  t_k0();
  /* 6: 32767 / 0 */
  id = 6;
  x = 32767;
  e = 0;
  t_k0();
  /* 7: 17767 / 0 */
  id = 7;
  x = 17767;
  e = 0;
  t_k0();
  /* 8: -1 / 1 */
  id = 8;
  x = -1;
  e = -1;
  t_k1();
  /* 9: 32767 / 1 */
  id = 9;
  x = 32767;
  e = 32767;
  t_k1();
  /* 10: 17767 / 1 */
  id = 10;
  x = 17767;
  e = 17767;
  t_k1();
  /* 11: -1 / 2 */
  id = 11;
  x = -1;
  /* A shift used for division by 2 must correct negative operands, since -1 >> 1 is commonly -1
     while the quotient is 0. */
  e = 0;
  t_k2();
  /* 12: 32767 / 2 */
  id = 12;
  x = 32767;
  e = 16383;
  t_k2();
  /* 13: 17767 / 2 */
  id = 13;
  x = 17767;
  e = 8883;
  t_k2();
  /* 14: -1 / 8 */
  id = 14;
  x = -1;
  e = 0;
  t_k8();
  /* 15: 32767 / 8 */
  id = 15;
  x = 32767;
  /* 32767 / 8 is 4095.875, and the fraction is dropped. */
  e = 4095;
  t_k8();
  /* 16: 17767 / 8 */
  id = 16;
  x = 17767;
  e = 2220;
  t_k8();
  /* 17: -1 / 3 */
  id = 17;
  x = -1;
  e = 0;
  t_k3();
  /* 18: 32767 / 3 */
  id = 18;
  x = 32767;
  e = 10922;
  t_k3();
  /* 19: 17767 / 3 */
  id = 19;
  x = 17767;
  e = 5922;
  t_k3();
  /* 20: -1 / 10 */
  id = 20;
  x = -1;
  e = 0;
  t_k10();
  /* 21: 32767 / 10 */
  id = 21;
  x = 32767;
  e = 3276;
  t_k10();
  /* 22: 17767 / 10 */
  id = 22;
  x = 17767;
  e = 1776;
  t_k10();
  /* 23: -1 / 255 */
  id = 23;
  x = -1;
  e = 0;
  t_k255();
  /* 24: 32767 / 255 */
  id = 24;
  x = 32767;
  /* 255 * 128 = 32640 leaves 127, so the quotient is 128. */
  e = 128;
  t_k255();
  /* 25: 17767 / 255 */
  id = 25;
  x = 17767;
  e = 69;
  t_k255();
  /* 26: -1 / -1 */
  id = 26;
  x = -1;
  e = 1;
  t_km1();
  /* 27: 32767 / -1 */
  id = 27;
  x = 32767;
  e = -32767;
  t_km1();
  /* 28: 17767 / -1 */
  id = 28;
  x = 17767;
  e = -17767;
  t_km1();
  /* 29: -1 / -2 */
  id = 29;
  x = -1;
  e = 0;
  t_km2();
  /* 30: 32767 / -2 */
  id = 30;
  x = 32767;
  /* -16383.5 truncates to -16383, the same magnitude as for the divisor 2 with the sign flipped. */
  e = -16383;
  t_km2();
  /* 31: 17767 / -2 */
  id = 31;
  x = 17767;
  e = -8883;
  t_km2();
  /* 32: -1 / -8 */
  id = 32;
  x = -1;
  e = 0;
  t_km8();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
