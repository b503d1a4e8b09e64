/* shifts of int (written by gencases.py) */
int x, y;
int r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* Reads r and e, which the t_ function and main respectively must have filled in, and records a
   mismatch under the current id without stopping the run. */
void check(void) {
  if (r != e) {
    fails++;
    /* Keeps the id of the earliest mismatch; this works because no case uses id 0. */
    if (first == 0)
      first = id;
  }
}
void t_r0(void) {
  r = x >> 0;
  check();
}
void t_r1(void) {
  r = x >> 1;
  check();
}
void t_r7(void) {
  r = x >> 7;
  check();
}
void t_r8(void) {
  r = x >> 8;
  check();
}
void t_r9(void) {
  r = x >> 9;
  check();
}
void t_r15(void) {
  r = x >> 15;
  check();
}
/* The count comes from cnt, so it is not a constant in the expression as it is in the t_r
   functions. */
void t_v(void) {
  r = x >> cnt;
  check();
}
void t_a(void) {
  r = x;
  r <<= cnt;
  check();
}
void main(void) {
  /* 1: -32767 >> 0 */
  id = 1;
  x = -32767;
  e = -32767;
  t_r0();
  /* 2: -32767 >> 1 */
  id = 2;
  x = -32767;
  /* The exact half is -16383.5 and the expected result rounds down. Division would round towards
     zero and give -16383. */
  e = -16384;
  t_r1();
  /* 3: -32767 >> 7 */
  id = 3;
  x = -32767;
  e = -256;
  t_r7();
  /* 4: -32767 >> 8 */
  id = 4;
  x = -32767;
  e = -128;
  t_r8();
  /* 5: -32767 >> 9 */
  id = 5;
  x = -32767;
  e = -64;
  t_r9();
  /* 6: -32767 >> 15 */
  id = 6;
  x = -32767;
  e = -1;
  t_r15();
  /* 7: -32767 >> cnt 0 */
  id = 7;
  x = -32767;
  cnt = 0;
  e = -32767;
  t_v();
  /* 8: -32767 >> cnt 3 */
  id = 8;
  x = -32767;
  cnt = 3;
  /* -32767 / 8 is -4095.875, which rounds down to -4096. */
  e = -4096;
  t_v();
  /* 9: -32767 >> cnt 15 */
  id = 9;
  x = -32767;
  cnt = 15;
  e = -1;
  t_v();
  /* 10: -32767 >> cnt 16 */
  id = 10;
  x = -32767;
  cnt = 16;
  /* Once the value bits are gone only the sign is left, so counts 15, 16 and 20 all expect -1 for
     this x. */
  e = -1;
  t_v();
  /* 11: -32767 >> cnt 20 */
  id = 11;
  x = -32767;
  cnt = 20;
  e = -1;
  t_v();
  /* 12: 4660 >> 0 */
  id = 12;
  x = 4660;
  e = 4660;
  t_r0();
  /* 13: 4660 >> 1 */
  id = 13;
  x = 4660;
  e = 2330;
  t_r1();
  /* 14: 4660 >> 7 */
  id = 14;
  x = 4660;
  /* For a positive x, rounding down just drops the fraction: 4660 / 128 is about 36.4. */
  e = 36;
  t_r7();
  /* 15: 4660 >> 8 */
  id = 15;
  x = 4660;
  e = 18;
  t_r8();
  /* 16: 4660 >> 9 */
  id = 16;
  x = 4660;
  e = 9;
  t_r9();
  /* 17: 4660 >> 15 */
  id = 17;
  x = 4660;
  e = 0;
  t_r15();
  /* 18: 4660 >> cnt 0 */
  id = 18;
  x = 4660;
  cnt = 0;
  e = 4660;
  t_v();
  /* 19: 4660 >> cnt 3 */
  id = 19;
  x = 4660;
  cnt = 3;
  e = 582;
  t_v();
  /* 20: 4660 >> cnt 15 */
  id = 20;
  x = 4660;
  cnt = 15;
  /* 4660 is below 32768, so no set bit remains and the sign fill is 0. */
  e = 0;
  t_v();
  /* 21: 4660 >> cnt 16 */
  id = 21;
  x = 4660;
  cnt = 16;
  e = 0;
  t_v();
  /* 22: 4660 >> cnt 20 */
  id = 22;
  x = 4660;
  cnt = 20;
  e = 0;
  t_v();
  /* 23: -1 >> 0 */
  id = 23;
  x = -1;
  e = -1;
  t_r0();
  /* 24: -1 >> 1 */
  id = 24;
  x = -1;
  /* -1 has all bits set, and copying the sign bit in keeps it so; every count expects -1 again. */
  e = -1;
  t_r1();
  /* 25: -1 >> 7 */
  id = 25;
  x = -1;
  e = -1;
  t_r7();
  /* 26: -1 >> 8 */
  id = 26;
  x = -1;
  e = -1;
  t_r8();
  /* 27: -1 >> 9 */
  id = 27;
  x = -1;
  e = -1;
  t_r9();
  /* 28: -1 >> 15 */
  id = 28;
  x = -1;
  e = -1;
  t_r15();
  /* 29: -1 >> cnt 0 */
  id = 29;
  x = -1;
  cnt = 0;
  e = -1;
  t_v();
  /* 30: -1 >> cnt 3 */
  id = 30;
  x = -1;
  cnt = 3;
  e = -1;
  t_v();
  /* 31: -1 >> cnt 15 */
  id = 31;
  x = -1;
  cnt = 15;
  e = -1;
  t_v();
  /* 32: -1 >> cnt 16 */
  id = 32;
  x = -1;
  cnt = 16;
  e = -1;
  t_v();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
