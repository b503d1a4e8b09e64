/* conversions of computed unsigned long values (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* OPTIONS qvgen: --ll=3 */
int si;
unsigned char uc;
long long g;
_Bool bo;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
unsigned long t_f(void) {
  return x;
}
void t_ci(void) {
  si = t_f();
  r = si;
  check();
}
void t_cc(void) {
  uc = t_f();
  r = uc;
  check();
}
void t_si(void) {
  si = x + y;
  r = si;
  check();
}
void t_cu(void) {
  uc = x ^ y;
  r = uc;
  check();
}
void t_gw(void) {
  g = x + y;
  r = g - 1;
  check();
}
void t_bo(void) {
  bo = x;
  r = bo;
  r += bo;
  check();
}
void t_bs(void) {
  bo = x + y;
  r = y + bo;
  check();
}
void main(void) {
  /* 1: bs(0x7FFF8080UL, 0x8000UL) */
  id = 1;
  x = 0x7FFF8080UL;
  y = 0x8000UL;
  e = 0x8001UL;
  t_bs();
  /* 2: bs(0x80000000UL, 0xFFFFFFFBUL) */
  id = 2;
  x = 0x80000000UL;
  y = 0xFFFFFFFBUL;
  e = 0xFFFFFFFCUL;
  t_bs();
  /* 3: bs(0x0UL, 0x0UL) */
  id = 3;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_bs();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
