/* compound shifts of signed char (written by gencases.py) */
signed char x, y;
/* r is both the shifted object and the result, so every compound shift is narrowed back to a
   signed byte before check() sees it. */
signed char r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* Each helper copies x to r first, so x survives and the shift works on r alone. The count is a
   constant in the code, unlike in t_rv(). */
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
/* The count equals the width of the byte. The operand is promoted to int before shifting, so the
   result is still defined and holds only copies of the sign. */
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
/* Takes the count from cnt at run time, so main must set cnt as well as x, e and id before
   calling. */
void t_rv(void) {
  r = x;
  r >>= cnt;
  check();
}
void main(void) {
  /* 1: -127 >> 0 */
  id = 1;
  x = -127;
  e = -127;
  t_r0();
  /* 2: -127 >> 1 */
  id = 2;
  x = -127;
  /* -127 / 2 is -63.5 and the shift rounds down to -64, whereas a division would truncate to -63. */
  e = -64;
  t_r1();
  /* 3: -127 >> 2 */
  id = 3;
  x = -127;
  e = -32;
  t_r2();
  /* 4: -127 >> 3 */
  id = 4;
  x = -127;
  e = -16;
  t_r3();
  /* 5: -127 >> 4 */
  id = 5;
  x = -127;
  e = -8;
  t_r4();
  /* 6: -127 >> 5 */
  id = 6;
  x = -127;
  e = -4;
  t_r5();
  /* 7: -127 >> 6 */
  id = 7;
  x = -127;
  e = -2;
  t_r6();
  /* 8: -127 >> 7 */
  id = 8;
  x = -127;
  /* After seven places only the sign is left in every bit, which reads as -1. Larger counts must
     stay there. */
  e = -1;
  t_r7();
  /* 9: -127 >> 8 */
  id = 9;
  x = -127;
  e = -1;
  t_r8();
  /* 10: -127 >> 9 */
  id = 10;
  x = -127;
  e = -1;
  t_r9();
  /* 11: -127 >> cnt 0 */
  id = 11;
  x = -127;
  cnt = 0;
  e = -127;
  t_rv();
  /* 12: -127 >> cnt 1 */
  id = 12;
  x = -127;
  cnt = 1;
  e = -64;
  t_rv();
  /* 13: -127 >> cnt 7 */
  id = 13;
  x = -127;
  cnt = 7;
  e = -1;
  t_rv();
  /* 14: -127 >> cnt 8 */
  id = 14;
  x = -127;
  cnt = 8;
  e = -1;
  t_rv();
  /* 15: -127 >> cnt 9 */
  id = 15;
  x = -127;
  cnt = 9;
  e = -1;
  t_rv();
  /* 16: -127 >> cnt 200 */
  id = 16;
  x = -127;
  /* 200 fits the unsigned count but is far beyond the operand's width; the case expects the sign
     fill to have settled at -1. */
  cnt = 200;
  e = -1;
  t_rv();
  /* 17: -1 >> 0 */
  id = 17;
  /* -1 has all bits set, so an arithmetic shift by any count here gives -1 again, and a single
     zero shifted in would show. */
  x = -1;
  e = -1;
  t_r0();
  /* 18: -1 >> 1 */
  id = 18;
  x = -1;
  e = -1;
  t_r1();
  /* 19: -1 >> 2 */
  id = 19;
  x = -1;
  e = -1;
  t_r2();
  /* 20: -1 >> 3 */
  id = 20;
  x = -1;
  e = -1;
  t_r3();
  /* 21: -1 >> 4 */
  id = 21;
  x = -1;
  e = -1;
  t_r4();
  /* 22: -1 >> 5 */
  id = 22;
  x = -1;
  e = -1;
  t_r5();
  /* 23: -1 >> 6 */
  id = 23;
  x = -1;
  e = -1;
  t_r6();
  /* 24: -1 >> 7 */
  id = 24;
  x = -1;
  e = -1;
  t_r7();
  /* 25: -1 >> 8 */
  id = 25;
  x = -1;
  e = -1;
  t_r8();
  /* 26: -1 >> 9 */
  id = 26;
  x = -1;
  e = -1;
  t_r9();
  /* 27: -1 >> cnt 0 */
  id = 27;
  x = -1;
  cnt = 0;
  e = -1;
  t_rv();
  /* 28: -1 >> cnt 1 */
  id = 28;
  x = -1;
  cnt = 1;
  e = -1;
  t_rv();
  /* 29: -1 >> cnt 7 */
  id = 29;
  x = -1;
  cnt = 7;
  e = -1;
  t_rv();
  /* 30: -1 >> cnt 8 */
  id = 30;
  x = -1;
  cnt = 8;
  e = -1;
  t_rv();
  /* 31: -1 >> cnt 9 */
  id = 31;
  x = -1;
  cnt = 9;
  e = -1;
  t_rv();
  /* 32: -1 >> cnt 200 */
  id = 32;
  x = -1;
  cnt = 200;
  e = -1;
  t_rv();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
