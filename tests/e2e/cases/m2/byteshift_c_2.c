/* compound shifts of signed char (written by gencases.py) */
signed char x, y;
signed char r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* Runs after every shift; fails counts all mismatches, while first keeps the id of the earliest
   one. */
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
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
/* The same shift with a run-time count, which must agree with the constant-count helpers for 0, 1,
   7, 8 and 9. */
void t_rv(void) {
  r = x;
  r >>= cnt;
  check();
}
void main(void) {
  /* 1: 65 >> 0 */
  id = 1;
  x = 65;
  e = 65;
  t_r0();
  /* 2: 65 >> 1 */
  id = 2;
  x = 65;
  /* 65 is 0x41, with bits 6 and 0 set. The first shift drops bit 0, leaving 32. */
  e = 32;
  t_r1();
  /* 3: 65 >> 2 */
  id = 3;
  x = 65;
  e = 16;
  t_r2();
  /* 4: 65 >> 3 */
  id = 4;
  x = 65;
  e = 8;
  t_r3();
  /* 5: 65 >> 4 */
  id = 5;
  x = 65;
  e = 4;
  t_r4();
  /* 6: 65 >> 5 */
  id = 6;
  x = 65;
  e = 2;
  t_r5();
  /* 7: 65 >> 6 */
  id = 7;
  x = 65;
  /* Bit 6 has now reached bit 0, so this is the last count with a nonzero result. */
  e = 1;
  t_r6();
  /* 8: 65 >> 7 */
  id = 8;
  x = 65;
  /* The sign bit is clear, so zeros fill in and nothing remains from here on. */
  e = 0;
  t_r7();
  /* 9: 65 >> 8 */
  id = 9;
  x = 65;
  e = 0;
  t_r8();
  /* 10: 65 >> 9 */
  id = 10;
  x = 65;
  e = 0;
  t_r9();
  /* 11: 65 >> cnt 0 */
  id = 11;
  x = 65;
  cnt = 0;
  e = 65;
  t_rv();
  /* 12: 65 >> cnt 1 */
  id = 12;
  x = 65;
  cnt = 1;
  e = 32;
  t_rv();
  /* 13: 65 >> cnt 7 */
  id = 13;
  x = 65;
  cnt = 7;
  e = 0;
  t_rv();
  /* 14: 65 >> cnt 8 */
  id = 14;
  x = 65;
  cnt = 8;
  e = 0;
  t_rv();
  /* 15: 65 >> cnt 9 */
  id = 15;
  x = 65;
  cnt = 9;
  e = 0;
  t_rv();
  /* 16: 65 >> cnt 200 */
  id = 16;
  x = 65;
  /* Even a count of 200 is expected to end at 0, not at a value from a reduced count. */
  cnt = 200;
  e = 0;
  t_rv();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
