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
  /* 1: ci(0x12345678UL, 0x1111UL) */
  id = 1;
  x = 0x12345678UL;
  y = 0x1111UL;
  e = 0x5678UL;
  t_ci();
  /* 2: ci(0xFFFFFFFFUL, 0x1UL) */
  id = 2;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0xFFFFFFFFUL;
  t_ci();
  /* 3: ci(0x7FFF8080UL, 0x8000UL) */
  id = 3;
  x = 0x7FFF8080UL;
  y = 0x8000UL;
  e = 0xFFFF8080UL;
  t_ci();
  /* 4: ci(0x80000000UL, 0xFFFFFFFBUL) */
  id = 4;
  x = 0x80000000UL;
  y = 0xFFFFFFFBUL;
  e = 0x0UL;
  t_ci();
  /* 5: ci(0x0UL, 0x0UL) */
  id = 5;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_ci();
  /* 6: cc(0x12345678UL, 0x1111UL) */
  id = 6;
  x = 0x12345678UL;
  y = 0x1111UL;
  e = 0x78UL;
  t_cc();
  /* 7: cc(0xFFFFFFFFUL, 0x1UL) */
  id = 7;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0xFFUL;
  t_cc();
  /* 8: cc(0x7FFF8080UL, 0x8000UL) */
  id = 8;
  x = 0x7FFF8080UL;
  y = 0x8000UL;
  e = 0x80UL;
  t_cc();
  /* 9: cc(0x80000000UL, 0xFFFFFFFBUL) */
  id = 9;
  x = 0x80000000UL;
  y = 0xFFFFFFFBUL;
  e = 0x0UL;
  t_cc();
  /* 10: cc(0x0UL, 0x0UL) */
  id = 10;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_cc();
  /* 11: si(0x12345678UL, 0x1111UL) */
  id = 11;
  x = 0x12345678UL;
  y = 0x1111UL;
  e = 0x6789UL;
  t_si();
  /* 12: si(0xFFFFFFFFUL, 0x1UL) */
  id = 12;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0x0UL;
  t_si();
  /* 13: si(0x7FFF8080UL, 0x8000UL) */
  id = 13;
  x = 0x7FFF8080UL;
  y = 0x8000UL;
  e = 0x80UL;
  t_si();
  /* 14: si(0x80000000UL, 0xFFFFFFFBUL) */
  id = 14;
  x = 0x80000000UL;
  y = 0xFFFFFFFBUL;
  e = 0xFFFFFFFBUL;
  t_si();
  /* 15: si(0x0UL, 0x0UL) */
  id = 15;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_si();
  /* 16: cu(0x12345678UL, 0x1111UL) */
  id = 16;
  x = 0x12345678UL;
  y = 0x1111UL;
  e = 0x69UL;
  t_cu();
  /* 17: cu(0xFFFFFFFFUL, 0x1UL) */
  id = 17;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0xFEUL;
  t_cu();
  /* 18: cu(0x7FFF8080UL, 0x8000UL) */
  id = 18;
  x = 0x7FFF8080UL;
  y = 0x8000UL;
  e = 0x80UL;
  t_cu();
  /* 19: cu(0x80000000UL, 0xFFFFFFFBUL) */
  id = 19;
  x = 0x80000000UL;
  y = 0xFFFFFFFBUL;
  e = 0xFBUL;
  t_cu();
  /* 20: cu(0x0UL, 0x0UL) */
  id = 20;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_cu();
  /* 21: gw(0x12345678UL, 0x1111UL) */
  id = 21;
  x = 0x12345678UL;
  y = 0x1111UL;
  e = 0x12346788UL;
  t_gw();
  /* 22: gw(0xFFFFFFFFUL, 0x1UL) */
  id = 22;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0xFFFFFFFFUL;
  t_gw();
  /* 23: gw(0x7FFF8080UL, 0x8000UL) */
  id = 23;
  x = 0x7FFF8080UL;
  y = 0x8000UL;
  e = 0x8000007FUL;
  t_gw();
  /* 24: gw(0x80000000UL, 0xFFFFFFFBUL) */
  id = 24;
  x = 0x80000000UL;
  y = 0xFFFFFFFBUL;
  e = 0x7FFFFFFAUL;
  t_gw();
  /* 25: gw(0x0UL, 0x0UL) */
  id = 25;
  x = 0x0UL;
  y = 0x0UL;
  e = 0xFFFFFFFFUL;
  t_gw();
  /* 26: bo(0x12345678UL, 0x1111UL) */
  id = 26;
  x = 0x12345678UL;
  y = 0x1111UL;
  e = 0x2UL;
  t_bo();
  /* 27: bo(0xFFFFFFFFUL, 0x1UL) */
  id = 27;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0x2UL;
  t_bo();
  /* 28: bo(0x7FFF8080UL, 0x8000UL) */
  id = 28;
  x = 0x7FFF8080UL;
  y = 0x8000UL;
  e = 0x2UL;
  t_bo();
  /* 29: bo(0x80000000UL, 0xFFFFFFFBUL) */
  id = 29;
  x = 0x80000000UL;
  y = 0xFFFFFFFBUL;
  e = 0x2UL;
  t_bo();
  /* 30: bo(0x0UL, 0x0UL) */
  id = 30;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_bo();
  /* 31: bs(0x12345678UL, 0x1111UL) */
  id = 31;
  x = 0x12345678UL;
  y = 0x1111UL;
  e = 0x1112UL;
  t_bs();
  /* 32: bs(0xFFFFFFFFUL, 0x1UL) */
  id = 32;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0x1UL;
  t_bs();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
