/* / of int (written by gencases.py) */
int x, y;
int r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    /* Relies on fails and first starting at zero, which C guarantees for globals without an
       initializer. */
    fails++;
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
  /* 1: 32767 / -8 */
  id = 1;
  x = 32767;
  /* -4095.875 truncates toward zero to -4095; rounding down would give -4096. */
  e = -4095;
  t_km8();
  /* 2: 17767 / -8 */
  id = 2;
  x = 17767;
  e = -2220;
  t_km8();
  /* 3: -1 / -3 */
  id = 3;
  x = -1;
  /* Both signs are negative, so the exact value is one third, which truncates to 0. */
  e = 0;
  t_km3();
  /* 4: 32767 / -3 */
  id = 4;
  x = 32767;
  e = -10922;
  t_km3();
  /* 5: 17767 / -3 */
  id = 5;
  x = 17767;
  /* 3 * 5922 = 17766 leaves 1, so only the sign differs from dividing by 3. */
  e = -5922;
  t_km3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
