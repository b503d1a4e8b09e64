/* bit objects and long values (written by gencases.py) */
long x, y;
long r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* OPTIONS qvgen: --ll=3 */
bit bo, bq;
long long g;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_st(void) {
  bo = x;
  r = bo;
  check();
}
void t_sum(void) {
  bo = x;
  r = y + bo;
  check();
}
void t_two(void) {
  bo = x;
  bq = y;
  r = bo;
  r += bq;
  check();
}
void t_ll(void) {
  bo = x + y;
  g = bo;
  r = g;
  check();
}
void t_rel(void) {
  bo = x < y;
  r = bo;
  check();
}
void main(void) {
  /* 1: st(305419897L, 4096L) */
  id = 1;
  x = 305419897L;
  y = 4096L;
  e = 1L;
  t_st();
  /* 2: st(-2L, 1L) */
  id = 2;
  x = -2L;
  y = 1L;
  e = 0L;
  t_st();
  /* 3: st((long)(-2147483647L - 1), 2147483647L) */
  id = 3;
  x = (long)(-2147483647L - 1);
  y = 2147483647L;
  e = 0L;
  t_st();
  /* 4: st(0L, 0L) */
  id = 4;
  x = 0L;
  y = 0L;
  e = 0L;
  t_st();
  /* 5: sum(305419897L, 4096L) */
  id = 5;
  x = 305419897L;
  y = 4096L;
  e = 4097L;
  t_sum();
  /* 6: sum(-2L, 1L) */
  id = 6;
  x = -2L;
  y = 1L;
  e = 1L;
  t_sum();
  /* 7: sum((long)(-2147483647L - 1), 2147483647L) */
  id = 7;
  x = (long)(-2147483647L - 1);
  y = 2147483647L;
  e = 2147483647L;
  t_sum();
  /* 8: sum(0L, 0L) */
  id = 8;
  x = 0L;
  y = 0L;
  e = 0L;
  t_sum();
  /* 9: two(305419897L, 4096L) */
  id = 9;
  x = 305419897L;
  y = 4096L;
  e = 1L;
  t_two();
  /* 10: two(-2L, 1L) */
  id = 10;
  x = -2L;
  y = 1L;
  e = 1L;
  t_two();
  /* 11: two((long)(-2147483647L - 1), 2147483647L) */
  id = 11;
  x = (long)(-2147483647L - 1);
  y = 2147483647L;
  e = 1L;
  t_two();
  /* 12: two(0L, 0L) */
  id = 12;
  x = 0L;
  y = 0L;
  e = 0L;
  t_two();
  /* 13: ll(305419897L, 4096L) */
  id = 13;
  x = 305419897L;
  y = 4096L;
  e = 1L;
  t_ll();
  /* 14: ll(-2L, 1L) */
  id = 14;
  x = -2L;
  y = 1L;
  e = 1L;
  t_ll();
  /* 15: ll((long)(-2147483647L - 1), 2147483647L) */
  id = 15;
  x = (long)(-2147483647L - 1);
  y = 2147483647L;
  e = 1L;
  t_ll();
  /* 16: ll(0L, 0L) */
  id = 16;
  x = 0L;
  y = 0L;
  e = 0L;
  t_ll();
  /* 17: rel(305419897L, 4096L) */
  id = 17;
  x = 305419897L;
  y = 4096L;
  e = 0L;
  t_rel();
  /* 18: rel(-2L, 1L) */
  id = 18;
  x = -2L;
  y = 1L;
  e = 1L;
  t_rel();
  /* 19: rel((long)(-2147483647L - 1), 2147483647L) */
  id = 19;
  x = (long)(-2147483647L - 1);
  y = 2147483647L;
  e = 1L;
  t_rel();
  /* 20: rel(0L, 0L) */
  id = 20;
  x = 0L;
  y = 0L;
  e = 0L;
  t_rel();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
