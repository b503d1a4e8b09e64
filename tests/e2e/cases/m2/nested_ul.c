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
  /* 4: sum3(0x100UL, 0xFFUL, 0x1UL, 256) */
  id = 4;
  x = 0x100UL;
  y = 0xFFUL;
  z = 0x1UL;
  si = 256;
  e = 0x200UL;
  t_sum3();
  /* 5: shadd(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 5;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0xAUL;
  t_shadd();
  /* 6: shadd(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 6;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0xFFF92345UL;
  t_shadd();
  /* 7: shadd(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 7;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0xFFFFFFDFUL;
  t_shadd();
  /* 8: shadd(0x100UL, 0xFFUL, 0x1UL, 256) */
  id = 8;
  x = 0x100UL;
  y = 0xFFUL;
  z = 0x1UL;
  si = 256;
  e = 0x8FFUL;
  t_shadd();
  /* 9: andor(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 9;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0x3UL;
  t_andor();
  /* 10: andor(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 10;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x80010000UL;
  t_andor();
  /* 11: andor(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 11;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0xFFFFFFF7UL;
  t_andor();
  /* 12: andor(0x100UL, 0xFFUL, 0x1UL, 256) */
  id = 12;
  x = 0x100UL;
  y = 0xFFUL;
  z = 0x1UL;
  si = 256;
  e = 0x1UL;
  t_andor();
  /* 13: negsum(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 13;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0xFFFFFFFDUL;
  t_negsum();
  /* 14: negsum(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 14;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x7FFFDCBBUL;
  t_negsum();
  /* 15: negsum(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 15;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0xFFFFFFFEUL;
  t_negsum();
  /* 16: negsum(0x100UL, 0xFFUL, 0x1UL, 256) */
  id = 16;
  x = 0x100UL;
  y = 0xFFUL;
  z = 0x1UL;
  si = 256;
  e = 0xFFFFFE01UL;
  t_negsum();
  /* 17: mixed(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 17;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0x4UL;
  t_mixed();
  /* 18: mixed(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 18;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x7FFDDD97UL;
  t_mixed();
  /* 19: mixed(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 19;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0xFFFFFFFFUL;
  t_mixed();
  /* 20: mixed(0x100UL, 0xFFUL, 0x1UL, 256) */
  id = 20;
  x = 0x100UL;
  y = 0xFFUL;
  z = 0x1UL;
  si = 256;
  e = 0xFFFFFF01UL;
  t_mixed();
  /* 21: ltw(0x1UL, 0x2UL, 0x3UL, 1) */
  id = 21;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = 1;
  e = 0x1UL;
  t_ltw();
  /* 22: ltw(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 22;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x1UL;
  t_ltw();
  /* 23: ltw(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, 5) */
  id = 23;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = 5;
  e = 0x1UL;
  t_ltw();
  /* 24: ltw(0x100UL, 0xFFUL, 0x1UL, 256) */
  id = 24;
  x = 0x100UL;
  y = 0xFFUL;
  z = 0x1UL;
  si = 256;
  e = 0x1UL;
  t_ltw();
  /* 25: eqw(0x1UL, 0x2UL, 0x3UL, -1) */
  id = 25;
  x = 0x1UL;
  y = 0x2UL;
  z = 0x3UL;
  si = -1;
  e = 0x1UL;
  t_eqw();
  /* 26: eqw(0x7FFF0000UL, 0x12345UL, 0x80000000UL, 300) */
  id = 26;
  x = 0x7FFF0000UL;
  y = 0x12345UL;
  z = 0x80000000UL;
  si = 300;
  e = 0x1UL;
  t_eqw();
  /* 27: eqw(0xFFFFFFFBUL, 0x7UL, 0xFFFFFFF7UL, -5) */
  id = 27;
  x = 0xFFFFFFFBUL;
  y = 0x7UL;
  z = 0xFFFFFFF7UL;
  si = -5;
  e = 0x2UL;
  t_eqw();
  /* 28: eqw(0x100UL, 0xFFUL, 0x1UL, 256) */
  id = 28;
  x = 0x100UL;
  y = 0xFFUL;
  z = 0x1UL;
  si = 256;
  e = 0x2UL;
  t_eqw();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
