/* * of int (written by gencases.py) */
int x, y;
int r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* main sets id and e before each t_ call, and this reads both once the product is in r. */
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
  int l;
  l = x;
  l *= y;
  r = l;
  check();
}
/* The product is built in the parameter a, so the caller's x keeps its value. */
int t_par(int a, int b) {
  a *= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
/* Multiplies by a literal, so cases that use the t_k functions set only x and e. */
void t_k2(void) {
  r = x * 2;
  check();
}
void t_k3(void) {
  r = x * 3;
  check();
}
void t_k8(void) {
  r = x * 8;
  check();
}
void t_k10(void) {
  r = x * 10;
  check();
}
void t_k255(void) {
  r = x * 255;
  check();
}
void t_km1(void) {
  r = x * -1;
  check();
}
void t_km3(void) {
  r = x * -3;
  check();
}
void main(void) {
  /* 1: 4660 * 1 = 4660 */
  id = 1;
  x = 4660;
  y = 1;
  e = 4660;
  t_as();
  /* 2: 4660 * -1 = -4660 */
  id = 2;
  x = 4660;
  y = -1;
  e = -4660;
  t_loc();
  /* 3: 4660 * 3 = 13980 */
  id = 3;
  x = 4660;
  y = 3;
  /* 13980 still fits a 16-bit int, whose maximum is 32767. */
  e = 13980;
  t_pa();
  /* 4: -1 * 2 */
  id = 4;
  x = -1;
  e = -2;
  t_k2();
  /* 5: -1 * 3 */
  id = 5;
  x = -1;
  e = -3;
  t_k3();
  /* 6: -1 * 8 */
  id = 6;
  x = -1;
  e = -8;
  t_k8();
  /* 7: -1 * 10 */
  id = 7;
  x = -1;
  e = -10;
  t_k10();
  /* 8: -1 * 255 */
  id = 8;
  x = -1;
  e = -255;
  t_k255();
  /* 9: -1 * -1 */
  id = 9;
  x = -1;
  /* Two negative factors give a positive product. */
  e = 1;
  t_km1();
  /* 10: 32767 * -1 */
  id = 10;
  x = 32767;
  /* -32767 is one above the 16-bit minimum, so negating the largest int does not overflow. */
  e = -32767;
  t_km1();
  /* 11: 17767 * -1 */
  id = 11;
  x = 17767;
  e = -17767;
  t_km1();
  /* 12: -1 * -3 */
  id = 12;
  x = -1;
  e = 3;
  t_km3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
