/* compound shifts of unsigned char (written by gencases.py) */
unsigned char x, y;
unsigned char r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* A mismatch adds one to fails, and the id is saved only while first is still zero; with no
   mismatch both stay at their initial zero. */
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
/* Rotates within eight bits by joining the two shifted halves; the store into r discards what the
   left shift pushed past bit 7. */
void t_rot(void) {
  r = x;
  r = (r << 3) | (r >> 5);
  check();
}
void main(void) {
  /* 1: 0x1U >> cnt 9 */
  id = 1;
  x = 0x1U;
  cnt = 9;
  /* A count of 9 exceeds the byte width but not that of the promoted int, so the result is plainly
     0. */
  e = 0x0U;
  t_rv();
  /* 2: 0x1U >> cnt 200 */
  id = 2;
  x = 0x1U;
  cnt = 200;
  e = 0x0U;
  t_rv();
  /* 3: rotate 0x1U left by 3 */
  id = 3;
  x = 0x1U;
  /* Bit 0 moves to bit 3 and 0x01 >> 5 adds nothing, so no bit wraps round here. */
  e = 0x8U;
  t_rot();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
