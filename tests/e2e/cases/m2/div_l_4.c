/* / of long (written by gencases.py) */
long x, y;
long r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    /* Case ids start at 1, so 0 here means nothing has failed yet; later failures still raise
       fails but leave the first id in place. */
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
  long l;
  l = x;
  l /= y;
  r = l;
  check();
}
long t_par(long a, long b) {
  a /= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x / 0L;
  check();
}
void t_k1(void) {
  r = x / 1L;
  check();
}
void t_k2(void) {
  r = x / 2L;
  check();
}
void t_k8(void) {
  r = x / 8L;
  check();
}
void t_k3(void) {
  r = x / 3L;
  check();
}
void t_k10(void) {
  r = x / 10L;
  check();
}
void t_k255(void) {
  r = x / 255L;
  check();
}
void t_km1(void) {
  r = x / -1L;
  check();
}
void t_km2(void) {
  r = x / -2L;
  check();
}
void t_km8(void) {
  r = x / -8L;
  check();
}
void t_km3(void) {
  r = x / -3L;
  check();
}
void main(void) {
  /* 1: 2147483647L / -8L */
  id = 1;
  x = 2147483647L;
  /* 2147483647 / 8 is 268435455.875; C division drops the fraction toward zero, so the answer is
     -268435455, where rounding down would give -268435456. */
  e = -268435455L;
  t_km8();
  /* 2: 19088743L / -8L */
  id = 2;
  x = 19088743L;
  e = -2386092L;
  t_km8();
  /* 3: -1L / -3L */
  id = 3;
  x = -1L;
  /* 1 / 3 is less than one, so the quotient truncates to plain 0 although both operands are
     negative. */
  e = 0L;
  t_km3();
  /* 4: 2147483647L / -3L */
  id = 4;
  x = 2147483647L;
  e = -715827882L;
  t_km3();
  /* 5: 19088743L / -3L */
  id = 5;
  x = 19088743L;
  e = -6362914L;
  t_km3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
