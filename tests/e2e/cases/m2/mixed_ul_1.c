/* unsigned long with int operands (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
/* first keeps the id of the earliest failing case. Zero means no failure yet, so case ids have to
   start at 1. */
unsigned int fails, first, id;
int si;
unsigned int ui;
/* Compares the r left by a t_ function with the e set in main. The caller must set id, the
   operands and e beforehand, because a mismatch is recorded under the current id. */
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* Adds a signed int in place. si is converted to unsigned long first, so a negative value is
   sign-extended and the sum wraps modulo 2^32. */
void t_ps(void) {
  r = x;
  r += si;
  check();
}
void t_ms(void) {
  r = x;
  r -= si;
  check();
}
/* Unlike si in t_ps, ui is zero-extended, so its top bit adds 0x8000 and never acts as a sign. */
void t_pu(void) {
  r = x;
  r += ui;
  check();
}
void t_mu(void) {
  r = x;
  r -= ui;
  check();
}
void t_xs(void) {
  r = x + si;
  check();
}
/* The narrow operand stands on the left here, so it is the left side that must be widened before
   the addition. */
void t_yu(void) {
  r = ui + x;
  check();
}
void t_zs(void) {
  r = x - si;
  check();
}
void main(void) {
  /* 1: ps -1 */
  id = 1;
  x = 0x0UL;
  si = -1;
  /* -1 widens to 0xFFFFFFFF. Zero extension would give 0xFFFF instead. */
  e = 0xFFFFFFFFUL;
  t_ps();
  /* 2: ps 1 */
  id = 2;
  x = 0x7FFFFF00UL;
  si = 1;
  e = 0x7FFFFF01UL;
  t_ps();
  /* 3: ps (int)(-32767 - 1) */
  id = 3;
  x = 0x12345678UL;
  si = (int)(-32767 - 1);
  /* Adding 0xFFFF8000 is the same as subtracting 0x8000, so the borrow reaches the upper half:
     0x1234 becomes 0x1233. */
  e = 0x1233D678UL;
  t_ps();
  /* 4: ps 32767 */
  id = 4;
  x = 0xFFFFFFFFUL;
  si = 32767;
  /* The carry out of bit 31 is dropped: 0xFFFFFFFF + 0x7FFF leaves 0x7FFE. */
  e = 0x7FFEUL;
  t_ps();
  /* 5: ps -300 */
  id = 5;
  x = 0x10000UL;
  si = -300;
  e = 0xFED4UL;
  t_ps();
  /* 6: ms -1 */
  id = 6;
  x = 0x0UL;
  si = -1;
  e = 0x1UL;
  t_ms();
  /* 7: ms 1 */
  id = 7;
  x = 0x7FFFFF00UL;
  si = 1;
  e = 0x7FFFFEFFUL;
  t_ms();
  /* 8: ms (int)(-32767 - 1) */
  id = 8;
  x = 0x12345678UL;
  si = (int)(-32767 - 1);
  e = 0x1234D678UL;
  t_ms();
  /* 9: ms 32767 */
  id = 9;
  x = 0xFFFFFFFFUL;
  si = 32767;
  e = 0xFFFF8000UL;
  t_ms();
  /* 10: ms -300 */
  id = 10;
  x = 0x10000UL;
  si = -300;
  e = 0x1012CUL;
  t_ms();
  /* 11: pu 0xFFFFU */
  id = 11;
  x = 0x0UL;
  ui = 0xFFFFU;
  /* Same 16 bits as -1 in case 1, but the unsigned type keeps the upper half zero. */
  e = 0xFFFFUL;
  t_pu();
  /* 12: pu 0x1U */
  id = 12;
  x = 0x7FFFFF00UL;
  ui = 0x1U;
  e = 0x7FFFFF01UL;
  t_pu();
  /* 13: pu 0x8000U */
  id = 13;
  x = 0x12345678UL;
  ui = 0x8000U;
  e = 0x1234D678UL;
  t_pu();
  /* 14: pu 0x7FFFU */
  id = 14;
  x = 0xFFFFFFFFUL;
  ui = 0x7FFFU;
  e = 0x7FFEUL;
  t_pu();
  /* 15: pu 0xFED4U */
  id = 15;
  x = 0x10000UL;
  ui = 0xFED4U;
  e = 0x1FED4UL;
  t_pu();
  /* 16: mu 0xFFFFU */
  id = 16;
  x = 0x0UL;
  ui = 0xFFFFU;
  /* 0 - 0x0000FFFF borrows through the upper half and wraps to 0xFFFF0001. */
  e = 0xFFFF0001UL;
  t_mu();
  /* 17: mu 0x1U */
  id = 17;
  x = 0x7FFFFF00UL;
  ui = 0x1U;
  e = 0x7FFFFEFFUL;
  t_mu();
  /* 18: mu 0x8000U */
  id = 18;
  x = 0x12345678UL;
  ui = 0x8000U;
  e = 0x1233D678UL;
  t_mu();
  /* 19: mu 0x7FFFU */
  id = 19;
  x = 0xFFFFFFFFUL;
  ui = 0x7FFFU;
  e = 0xFFFF8000UL;
  t_mu();
  /* 20: mu 0xFED4U */
  id = 20;
  x = 0x10000UL;
  ui = 0xFED4U;
  e = 0x12CUL;
  t_mu();
  /* 21: xs -1 */
  id = 21;
  x = 0x0UL;
  si = -1;
  e = 0xFFFFFFFFUL;
  t_xs();
  /* 22: xs 1 */
  id = 22;
  x = 0x7FFFFF00UL;
  si = 1;
  e = 0x7FFFFF01UL;
  t_xs();
  /* 23: xs (int)(-32767 - 1) */
  id = 23;
  x = 0x12345678UL;
  si = (int)(-32767 - 1);
  e = 0x1233D678UL;
  t_xs();
  /* 24: xs 32767 */
  id = 24;
  x = 0xFFFFFFFFUL;
  si = 32767;
  e = 0x7FFEUL;
  t_xs();
  /* 25: xs -300 */
  id = 25;
  x = 0x10000UL;
  si = -300;
  e = 0xFED4UL;
  t_xs();
  /* 26: yu 0xFFFFU */
  id = 26;
  x = 0x0UL;
  ui = 0xFFFFU;
  e = 0xFFFFUL;
  t_yu();
  /* 27: yu 0x1U */
  id = 27;
  x = 0x7FFFFF00UL;
  ui = 0x1U;
  e = 0x7FFFFF01UL;
  t_yu();
  /* 28: yu 0x8000U */
  id = 28;
  x = 0x12345678UL;
  ui = 0x8000U;
  e = 0x1234D678UL;
  t_yu();
  /* 29: yu 0x7FFFU */
  id = 29;
  x = 0xFFFFFFFFUL;
  ui = 0x7FFFU;
  e = 0x7FFEUL;
  t_yu();
  /* 30: yu 0xFED4U */
  id = 30;
  x = 0x10000UL;
  ui = 0xFED4U;
  e = 0x1FED4UL;
  t_yu();
  /* 31: zs -1 */
  id = 31;
  x = 0x0UL;
  si = -1;
  e = 0x1UL;
  t_zs();
  /* 32: zs 1 */
  id = 32;
  x = 0x7FFFFF00UL;
  si = 1;
  e = 0x7FFFFEFFUL;
  t_zs();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
