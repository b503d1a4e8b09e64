/* nested expressions of long (written by gencases.py) */
long x, y;
long r, e;
unsigned char cnt;
unsigned int fails, first, id;
long z;
int si;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
long t_dif(long a, long b) {
  return a - b;
}
void t_sum3(void) {
  r = x + y + z;
  check();
}
void t_shadd(void) {
  r = (x << 3) + y;
  check();
}
void t_andor(void) {
  r = (x & y) | z;
  check();
}
void t_negsum(void) {
  r = -(x + y);
  check();
}
void t_mixed(void) {
  r = x - (y ^ si);
  check();
}
void t_ltw(void) {
  r = 1;
  if (x < si)
    r = 2;
  check();
}
void t_eqw(void) {
  r = 1;
  if (x == si)
    r = 2;
  check();
}
void t_call(void) {
  r = t_dif(x ^ y, z | x);
  check();
}
void main(void) {
  /* 1: sum3(1L, 2L, 3L, -1) */
  id = 1;
  x = 1L;
  y = 2L;
  z = 3L;
  si = -1;
  e = 6L;
  t_sum3();
  /* 2: sum3(2147418112L, 74565L, (long)(-2147483647L - 1), 300) */
  id = 2;
  x = 2147418112L;
  y = 74565L;
  z = (long)(-2147483647L - 1);
  si = 300;
  e = 9029L;
  t_sum3();
  /* 3: sum3(-5L, 7L, -9L, -5) */
  id = 3;
  x = -5L;
  y = 7L;
  z = -9L;
  si = -5;
  e = -7L;
  t_sum3();
  /* 4: shadd(1L, 2L, 3L, -1) */
  id = 4;
  x = 1L;
  y = 2L;
  z = 3L;
  si = -1;
  e = 10L;
  t_shadd();
  /* 5: shadd(-5L, 7L, -9L, -5) */
  id = 5;
  x = -5L;
  y = 7L;
  z = -9L;
  si = -5;
  e = -33L;
  t_shadd();
  /* 6: andor(1L, 2L, 3L, -1) */
  id = 6;
  x = 1L;
  y = 2L;
  z = 3L;
  si = -1;
  e = 3L;
  t_andor();
  /* 7: andor(2147418112L, 74565L, (long)(-2147483647L - 1), 300) */
  id = 7;
  x = 2147418112L;
  y = 74565L;
  z = (long)(-2147483647L - 1);
  si = 300;
  e = -2147418112L;
  t_andor();
  /* 8: andor(-5L, 7L, -9L, -5) */
  id = 8;
  x = -5L;
  y = 7L;
  z = -9L;
  si = -5;
  e = -9L;
  t_andor();
  /* 9: negsum(1L, 2L, 3L, -1) */
  id = 9;
  x = 1L;
  y = 2L;
  z = 3L;
  si = -1;
  e = -3L;
  t_negsum();
  /* 10: negsum(-5L, 7L, -9L, -5) */
  id = 10;
  x = -5L;
  y = 7L;
  z = -9L;
  si = -5;
  e = -2L;
  t_negsum();
  /* 11: mixed(1L, 2L, 3L, -1) */
  id = 11;
  x = 1L;
  y = 2L;
  z = 3L;
  si = -1;
  e = 4L;
  t_mixed();
  /* 12: mixed(2147418112L, 74565L, (long)(-2147483647L - 1), 300) */
  id = 12;
  x = 2147418112L;
  y = 74565L;
  z = (long)(-2147483647L - 1);
  si = 300;
  e = 2147343767L;
  t_mixed();
  /* 13: mixed(-5L, 7L, -9L, -5) */
  id = 13;
  x = -5L;
  y = 7L;
  z = -9L;
  si = -5;
  e = -1L;
  t_mixed();
  /* 14: ltw(1L, 2L, 3L, -1) */
  id = 14;
  x = 1L;
  y = 2L;
  z = 3L;
  si = -1;
  e = 1L;
  t_ltw();
  /* 15: ltw(2147418112L, 74565L, (long)(-2147483647L - 1), 300) */
  id = 15;
  x = 2147418112L;
  y = 74565L;
  z = (long)(-2147483647L - 1);
  si = 300;
  e = 1L;
  t_ltw();
  /* 16: ltw(-5L, 7L, -9L, -5) */
  id = 16;
  x = -5L;
  y = 7L;
  z = -9L;
  si = -5;
  e = 1L;
  t_ltw();
  /* 17: eqw(1L, 2L, 3L, -1) */
  id = 17;
  x = 1L;
  y = 2L;
  z = 3L;
  si = -1;
  e = 1L;
  t_eqw();
  /* 18: eqw(2147418112L, 74565L, (long)(-2147483647L - 1), 300) */
  id = 18;
  x = 2147418112L;
  y = 74565L;
  z = (long)(-2147483647L - 1);
  si = 300;
  e = 1L;
  t_eqw();
  /* 19: eqw(-5L, 7L, -9L, -5) */
  id = 19;
  x = -5L;
  y = 7L;
  z = -9L;
  si = -5;
  e = 2L;
  t_eqw();
  /* 20: call(1L, 2L, 3L, -1) */
  id = 20;
  x = 1L;
  y = 2L;
  z = 3L;
  si = -1;
  e = 0L;
  t_call();
  /* 21: call(2147418112L, 74565L, (long)(-2147483647L - 1), 300) */
  id = 21;
  x = 2147418112L;
  y = 74565L;
  z = (long)(-2147483647L - 1);
  si = 300;
  e = 2147427141L;
  t_call();
  /* 22: call(-5L, 7L, -9L, -5) */
  id = 22;
  x = -5L;
  y = 7L;
  z = -9L;
  si = -5;
  e = -3L;
  t_call();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
