/* % of int (written by gencases.py) */
int x, y;
int r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* Signed comparison of the remainder with e, so a result of the right size but the wrong sign
   counts as a failure too. */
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
/* Compound form: x is copied to r first, so the operation overwrites r and x stays intact. */
void t_as(void) {
  r = x;
  r %= y;
  check();
}
/* Does the same on a local variable, so the read and write-back of %= are tried on automatic
   storage and not on a global. */
void t_loc(void) {
  int l;
  l = x;
  l %= y;
  r = l;
  check();
}
/* Modifies its own copy of the first argument and returns it, which leaves the x passed by t_pa
   unchanged. */
int t_par(int a, int b) {
  a %= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x % 0;
  check();
}
void t_k1(void) {
  r = x % 1;
  check();
}
void t_k2(void) {
  r = x % 2;
  check();
}
void t_k8(void) {
  r = x % 8;
  check();
}
void t_k3(void) {
  r = x % 3;
  check();
}
void t_k10(void) {
  r = x % 10;
  check();
}
void t_k255(void) {
  r = x % 255;
  check();
}
void t_km1(void) {
  r = x % -1;
  check();
}
void t_km2(void) {
  r = x % -2;
  check();
}
void t_km8(void) {
  r = x % -8;
  check();
}
void t_km3(void) {
  r = x % -3;
  check();
}
void main(void) {
  /* 1: (int)(-32767 - 1) % 2 = 0 */
  id = 1;
  x = (int)(-32767 - 1);
  y = 2;
  e = 0;
  t_as();
  /* 2: (int)(-32767 - 1) % -1 = 0 */
  id = 2;
  x = (int)(-32767 - 1);
  y = -1;
  /* The quotient would be 32768, which a 16-bit int cannot hold, yet the expected remainder is
     simply 0. */
  e = 0;
  t_loc();
  /* 3: (int)(-32767 - 1) % -2 = 0 */
  id = 3;
  x = (int)(-32767 - 1);
  y = -2;
  e = 0;
  t_pa();
  /* 4: (int)(-32767 - 1) % 3 = -2 */
  id = 4;
  x = (int)(-32767 - 1);
  y = 3;
  /* Division truncates toward zero, so the remainder takes the sign of the dividend: -32768 = 3 *
     -10922 - 2. */
  e = -2;
  t_op();
  /* 5: (int)(-32767 - 1) % 255 = -128 */
  id = 5;
  x = (int)(-32767 - 1);
  y = 255;
  /* 255 * -128 = -32640, which leaves -128. */
  e = -128;
  t_as();
  /* 6: (int)(-32767 - 1) % -128 = 0 */
  id = 6;
  x = (int)(-32767 - 1);
  y = -128;
  e = 0;
  t_loc();
  /* 7: (int)(-32767 - 1) % 7 = -1 */
  id = 7;
  x = (int)(-32767 - 1);
  y = 7;
  e = -1;
  t_pa();
  /* 8: (int)(-32767 - 1) % 256 = 0 */
  id = 8;
  x = (int)(-32767 - 1);
  y = 256;
  e = 0;
  t_op();
  /* 9: 32767 % 0 = 32767 */
  id = 9;
  x = 32767;
  y = 0;
  /* For a zero divisor the expected result is the dividend itself. */
  e = 32767;
  t_as();
  /* 10: 32767 % 1 = 0 */
  id = 10;
  x = 32767;
  y = 1;
  e = 0;
  t_loc();
  /* 11: 32767 % 2 = 1 */
  id = 11;
  x = 32767;
  y = 2;
  e = 1;
  t_pa();
  /* 12: 32767 % -1 = 0 */
  id = 12;
  x = 32767;
  y = -1;
  e = 0;
  t_op();
  /* 13: 32767 % -2 = 1 */
  id = 13;
  x = 32767;
  y = -2;
  /* The sign of the divisor has no effect on the remainder: 32767 = -2 * -16383 + 1. */
  e = 1;
  t_as();
  /* 14: 32767 % 3 = 1 */
  id = 14;
  x = 32767;
  y = 3;
  e = 1;
  t_loc();
  /* 15: 32767 % 255 = 127 */
  id = 15;
  x = 32767;
  y = 255;
  e = 127;
  t_pa();
  /* 16: 32767 % -128 = 127 */
  id = 16;
  x = 32767;
  y = -128;
  e = 127;
  t_op();
  /* 17: 32767 % 7 = 0 */
  id = 17;
  x = 32767;
  y = 7;
  e = 0;
  t_as();
  /* 18: 32767 % 256 = 255 */
  id = 18;
  x = 32767;
  y = 256;
  e = 255;
  t_loc();
  /* 19: 4660 % 0 = 4660 */
  id = 19;
  x = 4660;
  y = 0;
  e = 4660;
  t_pa();
  /* 20: 4660 % 1 = 0 */
  id = 20;
  x = 4660;
  y = 1;
  e = 0;
  t_op();
  /* 21: 4660 % 2 = 0 */
  id = 21;
  x = 4660;
  y = 2;
  e = 0;
  t_as();
  /* 22: 4660 % -1 = 0 */
  id = 22;
  x = 4660;
  y = -1;
  e = 0;
  t_loc();
  /* 23: 4660 % -2 = 0 */
  id = 23;
  x = 4660;
  y = -2;
  e = 0;
  t_pa();
  /* 24: 4660 % 3 = 1 */
  id = 24;
  x = 4660;
  y = 3;
  e = 1;
  t_op();
  /* 25: 4660 % 255 = 70 */
  id = 25;
  x = 4660;
  y = 255;
  /* 18 * 255 = 4590, and 4660 - 4590 = 70. */
  e = 70;
  t_as();
  /* 26: 4660 % -128 = 52 */
  id = 26;
  x = 4660;
  y = -128;
  e = 52;
  t_loc();
  /* 27: 4660 % 7 = 5 */
  id = 27;
  x = 4660;
  y = 7;
  e = 5;
  t_pa();
  /* 28: 4660 % 256 = 52 */
  id = 28;
  x = 4660;
  y = 256;
  e = 52;
  t_op();
  /* 29: 16415 % 179 = 126 */
  id = 29;
  x = 16415;
  y = 179;
  e = 126;
  t_as();
  /* 30: 6145 % -19612 = 6145 */
  id = 30;
  x = 6145;
  y = -19612;
  /* The divisor is larger in magnitude than the dividend, so the quotient is 0 and x comes back
     unchanged. */
  e = 6145;
  t_loc();
  /* 31: -23926 % 24 = -22 */
  id = 31;
  x = -23926;
  y = 24;
  /* 24 * -996 = -23904, leaving -22 and not the positive 2 that a floored modulo would give. */
  e = -22;
  t_pa();
  /* 32: -3187 % -26964 = -3187 */
  id = 32;
  x = -3187;
  y = -26964;
  e = -3187;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
