/* shifts << of unsigned long, in one program over several code pages (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_0(void) {
  r = x << 0;
  check();
}
void t_1(void) {
  r = x << 1;
  check();
}
void t_7(void) {
  r = x << 7;
  check();
}
void t_8(void) {
  r = x << 8;
  check();
}
void t_15(void) {
  r = x << 15;
  check();
}
void t_16(void) {
  r = x << 16;
  check();
}
void t_23(void) {
  r = x << 23;
  check();
}
void t_31(void) {
  r = x << 31;
  check();
}
void t_v(void) {
  r = x << cnt;
  check();
}
void t_a(void) {
  r = x;
  r <<= cnt;
  check();
}
void main(void) {
  /* 1: 0x80000001UL << 0 */
  id = 1;
  x = 0x80000001UL;
  e = 0x80000001UL;
  t_0();
  /* 2: 0x80000001UL << 1 */
  id = 2;
  x = 0x80000001UL;
  e = 0x2UL;
  t_1();
  /* 3: 0x80000001UL << 7 */
  id = 3;
  x = 0x80000001UL;
  e = 0x80UL;
  t_7();
  /* 4: 0x80000001UL << 8 */
  id = 4;
  x = 0x80000001UL;
  e = 0x100UL;
  t_8();
  /* 5: 0x80000001UL << 15 */
  id = 5;
  x = 0x80000001UL;
  e = 0x8000UL;
  t_15();
  /* 6: 0x80000001UL << 16 */
  id = 6;
  x = 0x80000001UL;
  e = 0x10000UL;
  t_16();
  /* 7: 0x80000001UL << 23 */
  id = 7;
  x = 0x80000001UL;
  e = 0x800000UL;
  t_23();
  /* 8: 0x80000001UL << 31 */
  id = 8;
  x = 0x80000001UL;
  e = 0x80000000UL;
  t_31();
  /* 9: 0x80000001UL << cnt 0 */
  id = 9;
  x = 0x80000001UL;
  cnt = 0;
  e = 0x80000001UL;
  t_v();
  /* 10: 0x80000001UL << cnt 0 */
  id = 10;
  x = 0x80000001UL;
  cnt = 0;
  e = 0x80000001UL;
  t_a();
  /* 11: 0x80000001UL << cnt 1 */
  id = 11;
  x = 0x80000001UL;
  cnt = 1;
  e = 0x2UL;
  t_v();
  /* 12: 0x80000001UL << cnt 1 */
  id = 12;
  x = 0x80000001UL;
  cnt = 1;
  e = 0x2UL;
  t_a();
  /* 13: 0x80000001UL << cnt 9 */
  id = 13;
  x = 0x80000001UL;
  cnt = 9;
  e = 0x200UL;
  t_v();
  /* 14: 0x80000001UL << cnt 9 */
  id = 14;
  x = 0x80000001UL;
  cnt = 9;
  e = 0x200UL;
  t_a();
  /* 15: 0x80000001UL << cnt 31 */
  id = 15;
  x = 0x80000001UL;
  cnt = 31;
  e = 0x80000000UL;
  t_v();
  /* 16: 0x80000001UL << cnt 31 */
  id = 16;
  x = 0x80000001UL;
  cnt = 31;
  e = 0x80000000UL;
  t_a();
  /* 17: 0x80000001UL << cnt 32 */
  id = 17;
  x = 0x80000001UL;
  cnt = 32;
  e = 0x0UL;
  t_v();
  /* 18: 0x80000001UL << cnt 32 */
  id = 18;
  x = 0x80000001UL;
  cnt = 32;
  e = 0x0UL;
  t_a();
  /* 19: 0x80000001UL << cnt 40 */
  id = 19;
  x = 0x80000001UL;
  cnt = 40;
  e = 0x0UL;
  t_v();
  /* 20: 0x80000001UL << cnt 40 */
  id = 20;
  x = 0x80000001UL;
  cnt = 40;
  e = 0x0UL;
  t_a();
  /* 21: 0x12345678UL << 0 */
  id = 21;
  x = 0x12345678UL;
  e = 0x12345678UL;
  t_0();
  /* 22: 0x12345678UL << 1 */
  id = 22;
  x = 0x12345678UL;
  e = 0x2468ACF0UL;
  t_1();
  /* 23: 0x12345678UL << 7 */
  id = 23;
  x = 0x12345678UL;
  e = 0x1A2B3C00UL;
  t_7();
  /* 24: 0x12345678UL << 8 */
  id = 24;
  x = 0x12345678UL;
  e = 0x34567800UL;
  t_8();
  /* 25: 0x12345678UL << 15 */
  id = 25;
  x = 0x12345678UL;
  e = 0x2B3C0000UL;
  t_15();
  /* 26: 0x12345678UL << 16 */
  id = 26;
  x = 0x12345678UL;
  e = 0x56780000UL;
  t_16();
  /* 27: 0x12345678UL << 23 */
  id = 27;
  x = 0x12345678UL;
  e = 0x3C000000UL;
  t_23();
  /* 28: 0x12345678UL << 31 */
  id = 28;
  x = 0x12345678UL;
  e = 0x0UL;
  t_31();
  /* 29: 0x12345678UL << cnt 0 */
  id = 29;
  x = 0x12345678UL;
  cnt = 0;
  e = 0x12345678UL;
  t_v();
  /* 30: 0x12345678UL << cnt 0 */
  id = 30;
  x = 0x12345678UL;
  cnt = 0;
  e = 0x12345678UL;
  t_a();
  /* 31: 0x12345678UL << cnt 1 */
  id = 31;
  x = 0x12345678UL;
  cnt = 1;
  e = 0x2468ACF0UL;
  t_v();
  /* 32: 0x12345678UL << cnt 1 */
  id = 32;
  x = 0x12345678UL;
  cnt = 1;
  e = 0x2468ACF0UL;
  t_a();
  /* 33: 0x12345678UL << cnt 9 */
  id = 33;
  x = 0x12345678UL;
  cnt = 9;
  e = 0x68ACF000UL;
  t_v();
  /* 34: 0x12345678UL << cnt 9 */
  id = 34;
  x = 0x12345678UL;
  cnt = 9;
  e = 0x68ACF000UL;
  t_a();
  /* 35: 0x12345678UL << cnt 31 */
  id = 35;
  x = 0x12345678UL;
  cnt = 31;
  e = 0x0UL;
  t_v();
  /* 36: 0x12345678UL << cnt 31 */
  id = 36;
  x = 0x12345678UL;
  cnt = 31;
  e = 0x0UL;
  t_a();
  /* 37: 0x12345678UL << cnt 32 */
  id = 37;
  x = 0x12345678UL;
  cnt = 32;
  e = 0x0UL;
  t_v();
  /* 38: 0x12345678UL << cnt 32 */
  id = 38;
  x = 0x12345678UL;
  cnt = 32;
  e = 0x0UL;
  t_a();
  /* 39: 0x12345678UL << cnt 40 */
  id = 39;
  x = 0x12345678UL;
  cnt = 40;
  e = 0x0UL;
  t_v();
  /* 40: 0x12345678UL << cnt 40 */
  id = 40;
  x = 0x12345678UL;
  cnt = 40;
  e = 0x0UL;
  t_a();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
