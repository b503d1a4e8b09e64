/* shifts of unsigned int (written by gencases.py) */
unsigned int x, y;
unsigned int r, e;
unsigned char cnt;
/* These start at zero, and main sets id before each test function runs because check reads it to
   record which case went wrong. */
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    /* Zero means no mismatch so far, which works because case numbers start at 1. Later mismatches
       raise fails but leave first alone. */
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
  /* Copying x first lets the compound shift work in place on r. */
  r = x;
  r <<= cnt;
  check();
}
void main(void) {
  /* 1: 0x8001U >> 0 */
  id = 1;
  x = 0x8001U;
  e = 0x8001U;
  t_r0();
  /* 2: 0x8001U << 0 */
  id = 2;
  x = 0x8001U;
  e = 0x8001U;
  t_l0();
  /* 3: 0x8001U >> 1 */
  id = 3;
  x = 0x8001U;
  e = 0x4000U;
  t_r1();
  /* 4: 0x8001U << 1 */
  id = 4;
  x = 0x8001U;
  /* Bit 15 drops off the top of the 16-bit value and bit 0 moves to bit 1, so 0x8001 becomes
     0x0002. */
  e = 0x2U;
  t_l1();
  /* 5: 0x8001U >> 7 */
  id = 5;
  x = 0x8001U;
  e = 0x100U;
  t_r7();
  /* 6: 0x8001U << 7 */
  id = 6;
  x = 0x8001U;
  e = 0x80U;
  t_l7();
  /* 7: 0x8001U >> 8 */
  id = 7;
  x = 0x8001U;
  e = 0x80U;
  t_r8();
  /* 8: 0x8001U << 8 */
  id = 8;
  x = 0x8001U;
  e = 0x100U;
  t_l8();
  /* 9: 0x8001U >> 9 */
  id = 9;
  x = 0x8001U;
  e = 0x40U;
  t_r9();
  /* 10: 0x8001U << 9 */
  id = 10;
  x = 0x8001U;
  e = 0x200U;
  t_l9();
  /* 11: 0x8001U >> 15 */
  id = 11;
  x = 0x8001U;
  e = 0x1U;
  t_r15();
  /* 12: 0x8001U << 15 */
  id = 12;
  x = 0x8001U;
  e = 0x8000U;
  t_l15();
  /* 13: 0x8001U >> cnt 0 */
  id = 13;
  x = 0x8001U;
  cnt = 0;
  e = 0x8001U;
  t_v();
  /* 14: 0x8001U <<= cnt 0 */
  id = 14;
  x = 0x8001U;
  cnt = 0;
  e = 0x8001U;
  t_a();
  /* 15: 0x8001U >> cnt 3 */
  id = 15;
  x = 0x8001U;
  cnt = 3;
  /* Bit 15 moves to bit 12 with zeros behind it; a sign-filling shift would give 0xF000 instead. */
  e = 0x1000U;
  t_v();
  /* 16: 0x8001U <<= cnt 3 */
  id = 16;
  x = 0x8001U;
  cnt = 3;
  e = 0x8U;
  t_a();
  /* 17: 0x8001U >> cnt 15 */
  id = 17;
  x = 0x8001U;
  cnt = 15;
  e = 0x1U;
  t_v();
  /* 18: 0x8001U <<= cnt 15 */
  id = 18;
  x = 0x8001U;
  cnt = 15;
  e = 0x8000U;
  t_a();
  /* 19: 0x8001U >> cnt 16 */
  id = 19;
  x = 0x8001U;
  cnt = 16;
  /* The count equals the width, so no bit is expected to remain. A count reduced modulo 16 would
     be 0 and leave 0x8001. */
  e = 0x0U;
  t_v();
  /* 20: 0x8001U <<= cnt 16 */
  id = 20;
  x = 0x8001U;
  cnt = 16;
  e = 0x0U;
  t_a();
  /* 21: 0x8001U >> cnt 20 */
  id = 21;
  x = 0x8001U;
  cnt = 20;
  /* Reducing 20 modulo 16 would shift by 4 and give 0x0800, so this case tells the two apart. */
  e = 0x0U;
  t_v();
  /* 22: 0x8001U <<= cnt 20 */
  id = 22;
  x = 0x8001U;
  cnt = 20;
  e = 0x0U;
  t_a();
  /* 23: 0x1234U >> 0 */
  id = 23;
  x = 0x1234U;
  e = 0x1234U;
  t_r0();
  /* 24: 0x1234U << 0 */
  id = 24;
  x = 0x1234U;
  e = 0x1234U;
  t_l0();
  /* 25: 0x1234U >> 1 */
  id = 25;
  x = 0x1234U;
  e = 0x91AU;
  t_r1();
  /* 26: 0x1234U << 1 */
  id = 26;
  x = 0x1234U;
  e = 0x2468U;
  t_l1();
  /* 27: 0x1234U >> 7 */
  id = 27;
  x = 0x1234U;
  e = 0x24U;
  t_r7();
  /* 28: 0x1234U << 7 */
  id = 28;
  x = 0x1234U;
  /* The full product is 0x91A00, of which the low 16 bits are kept. */
  e = 0x1A00U;
  t_l7();
  /* 29: 0x1234U >> 8 */
  id = 29;
  x = 0x1234U;
  e = 0x12U;
  t_r8();
  /* 30: 0x1234U << 8 */
  id = 30;
  x = 0x1234U;
  e = 0x3400U;
  t_l8();
  /* 31: 0x1234U >> 9 */
  id = 31;
  x = 0x1234U;
  e = 0x9U;
  t_r9();
  /* 32: 0x1234U << 9 */
  id = 32;
  x = 0x1234U;
  e = 0x6800U;
  t_l9();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
