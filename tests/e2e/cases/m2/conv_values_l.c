/* conversions of computed long values (written by gencases.py) */
long x, y;
long r, e;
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
long t_f(void) {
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
  /* 1: ci(305419896L, 4369L) */
  id = 1;
  x = 305419896L;
  y = 4369L;
  e = 22136L;
  t_ci();
  /* 2: ci(-1L, 1L) */
  id = 2;
  x = -1L;
  y = 1L;
  e = -1L;
  t_ci();
  /* 3: ci(2147451008L, 32768L) */
  id = 3;
  x = 2147451008L;
  y = 32768L;
  e = -32640L;
  t_ci();
  /* 4: ci((long)(-2147483647L - 1), -5L) */
  id = 4;
  x = (long)(-2147483647L - 1);
  y = -5L;
  e = 0L;
  t_ci();
  /* 5: ci(0L, 0L) */
  id = 5;
  x = 0L;
  y = 0L;
  e = 0L;
  t_ci();
  /* 6: cc(305419896L, 4369L) */
  id = 6;
  x = 305419896L;
  y = 4369L;
  e = 120L;
  t_cc();
  /* 7: cc(-1L, 1L) */
  id = 7;
  x = -1L;
  y = 1L;
  e = 255L;
  t_cc();
  /* 8: cc(2147451008L, 32768L) */
  id = 8;
  x = 2147451008L;
  y = 32768L;
  e = 128L;
  t_cc();
  /* 9: cc((long)(-2147483647L - 1), -5L) */
  id = 9;
  x = (long)(-2147483647L - 1);
  y = -5L;
  e = 0L;
  t_cc();
  /* 10: cc(0L, 0L) */
  id = 10;
  x = 0L;
  y = 0L;
  e = 0L;
  t_cc();
  /* 11: si(305419896L, 4369L) */
  id = 11;
  x = 305419896L;
  y = 4369L;
  e = 26505L;
  t_si();
  /* 12: si(-1L, 1L) */
  id = 12;
  x = -1L;
  y = 1L;
  e = 0L;
  t_si();
  /* 13: si(0L, 0L) */
  id = 13;
  x = 0L;
  y = 0L;
  e = 0L;
  t_si();
  /* 14: cu(305419896L, 4369L) */
  id = 14;
  x = 305419896L;
  y = 4369L;
  e = 105L;
  t_cu();
  /* 15: cu(-1L, 1L) */
  id = 15;
  x = -1L;
  y = 1L;
  e = 254L;
  t_cu();
  /* 16: cu(2147451008L, 32768L) */
  id = 16;
  x = 2147451008L;
  y = 32768L;
  e = 128L;
  t_cu();
  /* 17: cu((long)(-2147483647L - 1), -5L) */
  id = 17;
  x = (long)(-2147483647L - 1);
  y = -5L;
  e = 251L;
  t_cu();
  /* 18: cu(0L, 0L) */
  id = 18;
  x = 0L;
  y = 0L;
  e = 0L;
  t_cu();
  /* 19: gw(305419896L, 4369L) */
  id = 19;
  x = 305419896L;
  y = 4369L;
  e = 305424264L;
  t_gw();
  /* 20: gw(-1L, 1L) */
  id = 20;
  x = -1L;
  y = 1L;
  e = -1L;
  t_gw();
  /* 21: gw(0L, 0L) */
  id = 21;
  x = 0L;
  y = 0L;
  e = -1L;
  t_gw();
  /* 22: bo(305419896L, 4369L) */
  id = 22;
  x = 305419896L;
  y = 4369L;
  e = 2L;
  t_bo();
  /* 23: bo(-1L, 1L) */
  id = 23;
  x = -1L;
  y = 1L;
  e = 2L;
  t_bo();
  /* 24: bo(2147451008L, 32768L) */
  id = 24;
  x = 2147451008L;
  y = 32768L;
  e = 2L;
  t_bo();
  /* 25: bo((long)(-2147483647L - 1), -5L) */
  id = 25;
  x = (long)(-2147483647L - 1);
  y = -5L;
  e = 2L;
  t_bo();
  /* 26: bo(0L, 0L) */
  id = 26;
  x = 0L;
  y = 0L;
  e = 0L;
  t_bo();
  /* 27: bs(305419896L, 4369L) */
  id = 27;
  x = 305419896L;
  y = 4369L;
  e = 4370L;
  t_bs();
  /* 28: bs(-1L, 1L) */
  id = 28;
  x = -1L;
  y = 1L;
  e = 1L;
  t_bs();
  /* 29: bs(2147451008L, 32768L) */
  id = 29;
  x = 2147451008L;
  y = 32768L;
  e = 32769L;
  t_bs();
  /* 30: bs((long)(-2147483647L - 1), -5L) */
  id = 30;
  x = (long)(-2147483647L - 1);
  y = -5L;
  e = -4L;
  t_bs();
  /* 31: bs(0L, 0L) */
  id = 31;
  x = 0L;
  y = 0L;
  e = 0L;
  t_bs();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
