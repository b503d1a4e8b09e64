/* shifts of unsigned int (written by gencases.py) */
unsigned int x, y;
unsigned int r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    /* The first failing case number is kept and later ones change only fails, so one run shows
       both how many cases failed and where to start looking. */
    if (first == 0)
      first = id;
  }
}
void t_r0(void) {
  r = x >> 0;
  check();
}
void t_l0(void) {
  r = x << 0;
  check();
}
void t_r1(void) {
  r = x >> 1;
  check();
}
void t_l1(void) {
  r = x << 1;
  check();
}
void t_r7(void) {
  r = x >> 7;
  check();
}
void t_l7(void) {
  r = x << 7;
  check();
}
void t_r8(void) {
  r = x >> 8;
  check();
}
void t_l8(void) {
  r = x << 8;
  check();
}
void t_r9(void) {
  r = x >> 9;
  check();
}
void t_l9(void) {
  r = x << 9;
  check();
}
void t_r15(void) {
  r = x >> 15;
  check();
}
void t_l15(void) {
  r = x << 15;
  check();
}
void t_v(void) {
  r = x >> cnt;
  check();
}
void t_a(void) {
  r = x;
  /* The shift reads and writes r itself, unlike t_v, which shifts x into a separate result. */
  r <<= cnt;
  check();
}
void main(void) {
  /* 1: 0x1234U >> 15 */
  id = 1;
  x = 0x1234U;
  /* The highest set bit of 0x1234 is bit 12, so a shift of 15 leaves nothing. */
  e = 0x0U;
  t_r15();
  /* 2: 0x1234U << 15 */
  id = 2;
  x = 0x1234U;
  /* Only bit 0 could reach bit 15, and it is clear in 0x1234. */
  e = 0x0U;
  t_l15();
  /* 3: 0x1234U >> cnt 0 */
  id = 3;
  x = 0x1234U;
  cnt = 0;
  e = 0x1234U;
  t_v();
  /* 4: 0x1234U <<= cnt 0 */
  id = 4;
  x = 0x1234U;
  cnt = 0;
  e = 0x1234U;
  t_a();
  /* 5: 0x1234U >> cnt 3 */
  id = 5;
  x = 0x1234U;
  cnt = 3;
  e = 0x246U;
  t_v();
  /* 6: 0x1234U <<= cnt 3 */
  id = 6;
  x = 0x1234U;
  cnt = 3;
  /* 0x1234 times 8 is 0x91A0, which still fits in 16 bits, so nothing is lost here. */
  e = 0x91A0U;
  t_a();
  /* 7: 0x1234U >> cnt 15 */
  id = 7;
  x = 0x1234U;
  cnt = 15;
  e = 0x0U;
  t_v();
  /* 8: 0x1234U <<= cnt 15 */
  id = 8;
  x = 0x1234U;
  cnt = 15;
  e = 0x0U;
  t_a();
  /* 9: 0x1234U >> cnt 16 */
  id = 9;
  x = 0x1234U;
  cnt = 16;
  e = 0x0U;
  t_v();
  /* 10: 0x1234U <<= cnt 16 */
  id = 10;
  x = 0x1234U;
  cnt = 16;
  e = 0x0U;
  t_a();
  /* 11: 0x1234U >> cnt 20 */
  id = 11;
  x = 0x1234U;
  cnt = 20;
  e = 0x0U;
  t_v();
  /* 12: 0x1234U <<= cnt 20 */
  id = 12;
  x = 0x1234U;
  cnt = 20;
  /* All bits are expected to leave the value; a count taken modulo 16 would be 4 and give 0x2340. */
  e = 0x0U;
  t_a();
  /* 13: 0xFFFFU >> 0 */
  id = 13;
  x = 0xFFFFU;
  e = 0xFFFFU;
  t_r0();
  /* 14: 0xFFFFU << 0 */
  id = 14;
  x = 0xFFFFU;
  e = 0xFFFFU;
  t_l0();
  /* 15: 0xFFFFU >> 1 */
  id = 15;
  x = 0xFFFFU;
  /* A zero must enter at bit 15, since a sign-filling shift would leave 0xFFFF unchanged. */
  e = 0x7FFFU;
  t_r1();
  /* 16: 0xFFFFU << 1 */
  id = 16;
  x = 0xFFFFU;
  e = 0xFFFEU;
  t_l1();
  /* 17: 0xFFFFU >> 7 */
  id = 17;
  x = 0xFFFFU;
  /* Nine of the sixteen ones remain, which is 0x1FF. */
  e = 0x1FFU;
  t_r7();
  /* 18: 0xFFFFU << 7 */
  id = 18;
  x = 0xFFFFU;
  e = 0xFF80U;
  t_l7();
  /* 19: 0xFFFFU >> 8 */
  id = 19;
  x = 0xFFFFU;
  e = 0xFFU;
  t_r8();
  /* 20: 0xFFFFU << 8 */
  id = 20;
  x = 0xFFFFU;
  e = 0xFF00U;
  t_l8();
  /* 21: 0xFFFFU >> 9 */
  id = 21;
  x = 0xFFFFU;
  e = 0x7FU;
  t_r9();
  /* 22: 0xFFFFU << 9 */
  id = 22;
  x = 0xFFFFU;
  /* The low nine bits fill with zeros and the upper seven stay set. */
  e = 0xFE00U;
  t_l9();
  /* 23: 0xFFFFU >> 15 */
  id = 23;
  x = 0xFFFFU;
  e = 0x1U;
  t_r15();
  /* 24: 0xFFFFU << 15 */
  id = 24;
  x = 0xFFFFU;
  e = 0x8000U;
  t_l15();
  /* 25: 0xFFFFU >> cnt 0 */
  id = 25;
  x = 0xFFFFU;
  cnt = 0;
  e = 0xFFFFU;
  t_v();
  /* 26: 0xFFFFU <<= cnt 0 */
  id = 26;
  x = 0xFFFFU;
  cnt = 0;
  e = 0xFFFFU;
  t_a();
  /* 27: 0xFFFFU >> cnt 3 */
  id = 27;
  x = 0xFFFFU;
  cnt = 3;
  e = 0x1FFFU;
  t_v();
  /* 28: 0xFFFFU <<= cnt 3 */
  id = 28;
  x = 0xFFFFU;
  cnt = 3;
  e = 0xFFF8U;
  t_a();
  /* 29: 0xFFFFU >> cnt 15 */
  id = 29;
  x = 0xFFFFU;
  cnt = 15;
  e = 0x1U;
  t_v();
  /* 30: 0xFFFFU <<= cnt 15 */
  id = 30;
  x = 0xFFFFU;
  cnt = 15;
  e = 0x8000U;
  t_a();
  /* 31: 0xFFFFU >> cnt 16 */
  id = 31;
  x = 0xFFFFU;
  cnt = 16;
  /* With all bits set, any bit wrongly kept shows up; a count wrapped to 0 would return 0xFFFF. */
  e = 0x0U;
  t_v();
  /* 32: 0xFFFFU <<= cnt 16 */
  id = 32;
  x = 0xFFFFU;
  cnt = 16;
  e = 0x0U;
  t_a();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
