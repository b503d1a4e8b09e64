/* nested expressions of unsigned long (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
unsigned int fails, first, id;
unsigned long z;
int si;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
unsigned long t_dif(unsigned long a, unsigned long b) {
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
  /* 1: sum3(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 1;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0x6UL;
  t_sum3();
  /* 2: sum3(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 2;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x2345UL;
  t_sum3();
  /* 3: sum3(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 3;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0xFFFFFFF9UL;
  t_sum3();
  /* 4: shadd(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 4;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0xAUL;
  t_shadd();
  /* 5: shadd(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 5;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0xFFF92345UL;
  t_shadd();
  /* 6: shadd(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 6;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0xFFFFFFDFUL;
  t_shadd();
  /* 7: andor(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 7;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0x3UL;
  t_andor();
  /* 8: andor(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 8;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x80010000UL;
  t_andor();
  /* 9: andor(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 9;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0xFFFFFFF7UL;
  t_andor();
  /* 10: negsum(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 10;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0xFFFFFFFDUL;
  t_negsum();
  /* 11: negsum(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 11;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x7FFFDCBBUL;
  t_negsum();
  /* 12: negsum(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 12;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0xFFFFFFFEUL;
  t_negsum();
  /* 13: mixed(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 13;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0x4UL;
  t_mixed();
  /* 14: mixed(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 14;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x7FFDDD97UL;
  t_mixed();
  /* 15: mixed(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 15;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0xFFFFFFFFUL;
  t_mixed();
  /* 16: ltw(0x1UL, 0x2UL, 0x3UL, 1) */
  id = 16;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = 1;
  e = 0x1UL;
  t_ltw();
  /* 17: ltw(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 17;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x1UL;
  t_ltw();
  /* 18: ltw(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, 5) */
  id = 18;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = 5;
  e = 0x1UL;
  t_ltw();
  /* 19: eqw(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 19;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0x1UL;
  t_eqw();
  /* 20: eqw(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 20;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x1UL;
  t_eqw();
  /* 21: eqw(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 21;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0x2UL;
  t_eqw();
  /* 22: call(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 22;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0x0UL;
  t_call();
  /* 23: call(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 23;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x7FFF2345UL;
  t_call();
  /* 24: call(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 24;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0xFFFFFFFDUL;
  t_call();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
