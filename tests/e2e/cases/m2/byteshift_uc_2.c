/* compound shifts of unsigned char (written by gencases.py) */
unsigned char x, y;
unsigned char r, e;
/* Run-time shift count read by t_lv and t_rv alone, so main must set it before each call to those
   two; the other tests use constant counts. */
unsigned char cnt;
/* first uses zero to mean that no case has failed yet, which is why case ids start at 1. These
   globals begin at zero under C rules and nothing resets them. */
unsigned int fails, first, id;
/* Compares the result left in r with the expected value in e. Each mismatch is counted, but first
   keeps the id of the earliest one, so id and e must be set before a test function runs. */
void check(void) {
  if (r != e) {
    fails++;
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
/* The shift is done on r promoted to int, and storing back keeps the low eight bits: 0x7E << 2 is
   0x1F8, so r becomes 0xF8. */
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
/* A count equal to the width of the byte is still defined, because the promoted int is wider: 0x7E
   << 8 is 0x7E00, whose low byte is 0. */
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
  /* Both shifts read the old r, since the store comes last. For 0x81 they give 0x408 and 0x04; the
     OR is 0x40C and the store drops the bits above bit 7, leaving 0x0C. */
  r = (r << 3) | (r >> 5);
  check();
}
void main(void) {
  /* 1: rotate 0x81U left by 3 */
  id = 1;
  x = 0x81U;
  e = 0xCU;
  t_rot();
  /* 2: 0x7EU << 0 */
  id = 2;
  x = 0x7EU;
  e = 0x7EU;
  t_l0();
  /* 3: 0x7EU << 1 */
  id = 3;
  x = 0x7EU;
  e = 0xFCU;
  t_l1();
  /* 4: 0x7EU << 2 */
  id = 4;
  x = 0x7EU;
  e = 0xF8U;
  t_l2();
  /* 5: 0x7EU << 3 */
  id = 5;
  x = 0x7EU;
  e = 0xF0U;
  t_l3();
  /* 6: 0x7EU << 4 */
  id = 6;
  x = 0x7EU;
  e = 0xE0U;
  t_l4();
  /* 7: 0x7EU << 5 */
  id = 7;
  x = 0x7EU;
  e = 0xC0U;
  t_l5();
  /* 8: 0x7EU << 6 */
  id = 8;
  x = 0x7EU;
  e = 0x80U;
  t_l6();
  /* 9: 0x7EU << 7 */
  id = 9;
  x = 0x7EU;
  /* Bit 0 of 0x7E is clear, so nothing reaches bit 7: the int result 0x3F00 has a zero low byte. */
  e = 0x0U;
  t_l7();
  /* 10: 0x7EU << 8 */
  id = 10;
  x = 0x7EU;
  e = 0x0U;
  t_l8();
  /* 11: 0x7EU << 9 */
  id = 11;
  x = 0x7EU;
  e = 0x0U;
  t_l9();
  /* 12: 0x7EU << cnt 0 */
  id = 12;
  x = 0x7EU;
  cnt = 0;
  e = 0x7EU;
  t_lv();
  /* 13: 0x7EU << cnt 1 */
  id = 13;
  x = 0x7EU;
  cnt = 1;
  e = 0xFCU;
  t_lv();
  /* 14: 0x7EU << cnt 7 */
  id = 14;
  x = 0x7EU;
  cnt = 7;
  e = 0x0U;
  t_lv();
  /* 15: 0x7EU << cnt 8 */
  id = 15;
  x = 0x7EU;
  cnt = 8;
  e = 0x0U;
  t_lv();
  /* 16: 0x7EU << cnt 9 */
  id = 16;
  x = 0x7EU;
  cnt = 9;
  e = 0x0U;
  t_lv();
  /* 17: 0x7EU << cnt 200 */
  id = 17;
  x = 0x7EU;
  cnt = 200;
  e = 0x0U;
  t_lv();
  /* 18: 0x7EU >> 0 */
  id = 18;
  x = 0x7EU;
  e = 0x7EU;
  t_r0();
  /* 19: 0x7EU >> 1 */
  id = 19;
  x = 0x7EU;
  e = 0x3FU;
  t_r1();
  /* 20: 0x7EU >> 2 */
  id = 20;
  x = 0x7EU;
  e = 0x1FU;
  t_r2();
  /* 21: 0x7EU >> 3 */
  id = 21;
  x = 0x7EU;
  e = 0xFU;
  t_r3();
  /* 22: 0x7EU >> 4 */
  id = 22;
  x = 0x7EU;
  e = 0x7U;
  t_r4();
  /* 23: 0x7EU >> 5 */
  id = 23;
  x = 0x7EU;
  e = 0x3U;
  t_r5();
  /* 24: 0x7EU >> 6 */
  id = 24;
  x = 0x7EU;
  e = 0x1U;
  t_r6();
  /* 25: 0x7EU >> 7 */
  id = 25;
  x = 0x7EU;
  e = 0x0U;
  t_r7();
  /* 26: 0x7EU >> 8 */
  id = 26;
  x = 0x7EU;
  e = 0x0U;
  t_r8();
  /* 27: 0x7EU >> 9 */
  id = 27;
  x = 0x7EU;
  e = 0x0U;
  t_r9();
  /* 28: 0x7EU >> cnt 0 */
  id = 28;
  x = 0x7EU;
  cnt = 0;
  e = 0x7EU;
  t_rv();
  /* 29: 0x7EU >> cnt 1 */
  id = 29;
  x = 0x7EU;
  cnt = 1;
  e = 0x3FU;
  t_rv();
  /* 30: 0x7EU >> cnt 7 */
  id = 30;
  x = 0x7EU;
  cnt = 7;
  e = 0x0U;
  t_rv();
  /* 31: 0x7EU >> cnt 8 */
  id = 31;
  x = 0x7EU;
  cnt = 8;
  e = 0x0U;
  t_rv();
  /* 32: 0x7EU >> cnt 9 */
  id = 32;
  x = 0x7EU;
  cnt = 9;
  e = 0x0U;
  t_rv();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
