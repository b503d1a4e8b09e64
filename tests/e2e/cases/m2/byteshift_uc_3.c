/* compound shifts of unsigned char (written by gencases.py) */
unsigned char x, y;
unsigned char r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* Runs at the end of every test function. It leaves r and e alone and records a failure only in
   fails and first, so one bad case does not stop those after it. */
void check(void) {
  if (r != e) {
    fails++;
    /* Without this guard a later mismatch would overwrite the earliest failing id. */
    if (first == 0)
      first = id;
  }
}
void t_l0(void) {
  r = x;
  r <<= 0;
  check();
}
void t_l1(void) {
  r = x;
  r <<= 1;
  check();
}
void t_l2(void) {
  r = x;
  r <<= 2;
  check();
}
void t_l3(void) {
  r = x;
  r <<= 3;
  check();
}
void t_l4(void) {
  r = x;
  r <<= 4;
  check();
}
void t_l5(void) {
  r = x;
  r <<= 5;
  check();
}
void t_l6(void) {
  r = x;
  r <<= 6;
  check();
}
void t_l7(void) {
  r = x;
  r <<= 7;
  check();
}
void t_l8(void) {
  r = x;
  r <<= 8;
  check();
}
void t_l9(void) {
  r = x;
  r <<= 9;
  check();
}
/* Same steps as the constant-count tests, but the count is loaded from cnt, so the shift amount
   comes from a variable instead of a literal. */
void t_lv(void) {
  r = x;
  r <<= cnt;
  check();
}
void t_r0(void) {
  r = x;
  r >>= 0;
  check();
}
void t_r1(void) {
  r = x;
  r >>= 1;
  check();
}
void t_r2(void) {
  r = x;
  r >>= 2;
  check();
}
void t_r3(void) {
  r = x;
  r >>= 3;
  check();
}
void t_r4(void) {
  r = x;
  r >>= 4;
  check();
}
void t_r5(void) {
  r = x;
  r >>= 5;
  check();
}
void t_r6(void) {
  r = x;
  r >>= 6;
  check();
}
void t_r7(void) {
  r = x;
  r >>= 7;
  check();
}
/* r is unsigned, so promotion gives a non-negative int and zeros come in from the left; moving all
   eight bits out leaves 0. */
void t_r8(void) {
  r = x;
  r >>= 8;
  check();
}
void t_r9(void) {
  r = x;
  r >>= 9;
  check();
}
void t_rv(void) {
  r = x;
  r >>= cnt;
  check();
}
void t_rot(void) {
  r = x;
  /* The left part supplies bits 3 to 7 and the right part bits 0 to 2, so the OR never merges two
     set bits within the byte. */
  r = (r << 3) | (r >> 5);
  check();
}
void main(void) {
  /* 1: 0x7EU >> cnt 200 */
  id = 1;
  x = 0x7EU;
  cnt = 200;
  e = 0x0U;
  t_rv();
  /* 2: rotate 0x7EU left by 3 */
  id = 2;
  x = 0x7EU;
  /* 0x7E << 3 is 0x3F0 and 0x7E >> 5 is 0x03; together they make 0x3F3, stored as 0xF3. */
  e = 0xF3U;
  t_rot();
  /* 3: 0x1U << 0 */
  id = 3;
  x = 0x1U;
  e = 0x1U;
  t_l0();
  /* 4: 0x1U << 1 */
  id = 4;
  x = 0x1U;
  e = 0x2U;
  t_l1();
  /* 5: 0x1U << 2 */
  id = 5;
  x = 0x1U;
  e = 0x4U;
  t_l2();
  /* 6: 0x1U << 3 */
  id = 6;
  x = 0x1U;
  e = 0x8U;
  t_l3();
  /* 7: 0x1U << 4 */
  id = 7;
  x = 0x1U;
  e = 0x10U;
  t_l4();
  /* 8: 0x1U << 5 */
  id = 8;
  x = 0x1U;
  e = 0x20U;
  t_l5();
  /* 9: 0x1U << 6 */
  id = 9;
  x = 0x1U;
  e = 0x40U;
  t_l6();
  /* 10: 0x1U << 7 */
  id = 10;
  x = 0x1U;
  /* The single set bit lands in bit 7, the highest that r can hold, so this is the last left shift
     of 1 with a nonzero result. */
  e = 0x80U;
  t_l7();
  /* 11: 0x1U << 8 */
  id = 11;
  x = 0x1U;
  /* One step further gives 0x100, which lies wholly outside the byte and is stored as 0. */
  e = 0x0U;
  t_l8();
  /* 12: 0x1U << 9 */
  id = 12;
  x = 0x1U;
  e = 0x0U;
  t_l9();
  /* 13: 0x1U << cnt 0 */
  id = 13;
  x = 0x1U;
  cnt = 0;
  e = 0x1U;
  t_lv();
  /* 14: 0x1U << cnt 1 */
  id = 14;
  x = 0x1U;
  cnt = 1;
  e = 0x2U;
  t_lv();
  /* 15: 0x1U << cnt 7 */
  id = 15;
  x = 0x1U;
  cnt = 7;
  e = 0x80U;
  t_lv();
  /* 16: 0x1U << cnt 8 */
  id = 16;
  x = 0x1U;
  cnt = 8;
  e = 0x0U;
  t_lv();
  /* 17: 0x1U << cnt 9 */
  id = 17;
  x = 0x1U;
  cnt = 9;
  e = 0x0U;
  t_lv();
  /* 18: 0x1U << cnt 200 */
  id = 18;
  x = 0x1U;
  cnt = 200;
  e = 0x0U;
  t_lv();
  /* 19: 0x1U >> 0 */
  id = 19;
  x = 0x1U;
  e = 0x1U;
  t_r0();
  /* 20: 0x1U >> 1 */
  id = 20;
  x = 0x1U;
  /* The only set bit falls off the right end, so this and the larger right shifts of 1 expect 0. */
  e = 0x0U;
  t_r1();
  /* 21: 0x1U >> 2 */
  id = 21;
  x = 0x1U;
  e = 0x0U;
  t_r2();
  /* 22: 0x1U >> 3 */
  id = 22;
  x = 0x1U;
  e = 0x0U;
  t_r3();
  /* 23: 0x1U >> 4 */
  id = 23;
  x = 0x1U;
  e = 0x0U;
  t_r4();
  /* 24: 0x1U >> 5 */
  id = 24;
  x = 0x1U;
  e = 0x0U;
  t_r5();
  /* 25: 0x1U >> 6 */
  id = 25;
  x = 0x1U;
  e = 0x0U;
  t_r6();
  /* 26: 0x1U >> 7 */
  id = 26;
  x = 0x1U;
  e = 0x0U;
  t_r7();
  /* 27: 0x1U >> 8 */
  id = 27;
  x = 0x1U;
  e = 0x0U;
  t_r8();
  /* 28: 0x1U >> 9 */
  id = 28;
  x = 0x1U;
  e = 0x0U;
  t_r9();
  /* 29: 0x1U >> cnt 0 */
  id = 29;
  x = 0x1U;
  cnt = 0;
  e = 0x1U;
  t_rv();
  /* 30: 0x1U >> cnt 1 */
  id = 30;
  x = 0x1U;
  cnt = 1;
  e = 0x0U;
  t_rv();
  /* 31: 0x1U >> cnt 7 */
  id = 31;
  x = 0x1U;
  cnt = 7;
  e = 0x0U;
  t_rv();
  /* 32: 0x1U >> cnt 8 */
  id = 32;
  x = 0x1U;
  cnt = 8;
  e = 0x0U;
  t_rv();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
