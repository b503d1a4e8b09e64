/* bit objects and unsigned long values (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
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
  /* 1: st(0x12345679UL, 0x1000UL) */
  id = 1;
  x = 0x12345679UL;
  y = 0x1000UL;
  e = 0x1UL;
  t_st();
  /* 2: st(0xFFFFFFFEUL, 0x1UL) */
  id = 2;
  x = 0xFFFFFFFEUL;
  y = 0x1UL;
  e = 0x0UL;
  t_st();
  /* 3: st(0x80000000UL, 0x7FFFFFFFUL) */
  id = 3;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 0x0UL;
  t_st();
  /* 4: st(0x0UL, 0x0UL) */
  id = 4;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_st();
  /* 5: sum(0x12345679UL, 0x1000UL) */
  id = 5;
  x = 0x12345679UL;
  y = 0x1000UL;
  e = 0x1001UL;
  t_sum();
  /* 6: sum(0xFFFFFFFEUL, 0x1UL) */
  id = 6;
  x = 0xFFFFFFFEUL;
  y = 0x1UL;
  e = 0x1UL;
  t_sum();
  /* 7: sum(0x80000000UL, 0x7FFFFFFFUL) */
  id = 7;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 0x7FFFFFFFUL;
  t_sum();
  /* 8: sum(0x0UL, 0x0UL) */
  id = 8;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_sum();
  /* 9: two(0x12345679UL, 0x1000UL) */
  id = 9;
  x = 0x12345679UL;
  y = 0x1000UL;
  e = 0x1UL;
  t_two();
  /* 10: two(0xFFFFFFFEUL, 0x1UL) */
  id = 10;
  x = 0xFFFFFFFEUL;
  y = 0x1UL;
  e = 0x1UL;
  t_two();
  /* 11: two(0x80000000UL, 0x7FFFFFFFUL) */
  id = 11;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 0x1UL;
  t_two();
  /* 12: two(0x0UL, 0x0UL) */
  id = 12;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_two();
  /* 13: ll(0x12345679UL, 0x1000UL) */
  id = 13;
  x = 0x12345679UL;
  y = 0x1000UL;
  e = 0x1UL;
  t_ll();
  /* 14: ll(0xFFFFFFFEUL, 0x1UL) */
  id = 14;
  x = 0xFFFFFFFEUL;
  y = 0x1UL;
  e = 0x1UL;
  t_ll();
  /* 15: ll(0x80000000UL, 0x7FFFFFFFUL) */
  id = 15;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 0x1UL;
  t_ll();
  /* 16: ll(0x0UL, 0x0UL) */
  id = 16;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_ll();
  /* 17: rel(0x12345679UL, 0x1000UL) */
  id = 17;
  x = 0x12345679UL;
  y = 0x1000UL;
  e = 0x0UL;
  t_rel();
  /* 18: rel(0xFFFFFFFEUL, 0x1UL) */
  id = 18;
  x = 0xFFFFFFFEUL;
  y = 0x1UL;
  e = 0x0UL;
  t_rel();
  /* 19: rel(0x80000000UL, 0x7FFFFFFFUL) */
  id = 19;
  x = 0x80000000UL;
  y = 0x7FFFFFFFUL;
  e = 0x0UL;
  t_rel();
  /* 20: rel(0x0UL, 0x0UL) */
  id = 20;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_rel();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
