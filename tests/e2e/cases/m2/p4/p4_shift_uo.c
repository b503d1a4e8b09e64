/* shifts of unsigned long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
unsigned long long x, y;
unsigned long long r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* Compares the r that a t_ function has just written with the e that main stored beforehand, so e
   must be set before the call. A mismatch is only counted, and the run goes on to the next case. */
void check(void) {
  if (r != e) {
    fails++;
    /* first doubles as a flag: 0 means nothing has failed yet, which is why the case ids begin at
       1. */
    if (first == 0)
      first = id;
  }
}
void t_l0(void) {
  r = x << 0;
  check();
}
void t_r0(void) {
  r = x >> 0;
  check();
}
void t_l1(void) {
  r = x << 1;
  check();
}
void t_r1(void) {
  r = x >> 1;
  check();
}
void t_l7(void) {
  r = x << 7;
  check();
}
void t_r7(void) {
  r = x >> 7;
  check();
}
void t_l8(void) {
  r = x << 8;
  check();
}
void t_r8(void) {
  r = x >> 8;
  check();
}
void t_l16(void) {
  r = x << 16;
  check();
}
void t_r16(void) {
  r = x >> 16;
  check();
}
void t_l31(void) {
  r = x << 31;
  check();
}
void t_r31(void) {
  r = x >> 31;
  check();
}
void t_l32(void) {
  r = x << 32;
  check();
}
void t_r32(void) {
  r = x >> 32;
  check();
}
void t_l63(void) {
  r = x << 63;
  check();
}
void t_r63(void) {
  r = x >> 63;
  check();
}
/* cnt keeps its value from one case to the next, so each case that comes through here sets it
   first. */
void t_v(void) {
  r = x >> cnt;
  check();
}
void main(void) {
  /* 1: 0x8123456789ABCDEFULL << 0 */
  id = 1;
  x = 0x8123456789ABCDEFULL;
  e = 0x8123456789ABCDEFULL;
  t_l0();
  /* 2: 0x8123456789ABCDEFULL >> 0 */
  id = 2;
  x = 0x8123456789ABCDEFULL;
  e = 0x8123456789ABCDEFULL;
  t_r0();
  /* 3: 0x8123456789ABCDEFULL << 1 */
  id = 3;
  x = 0x8123456789ABCDEFULL;
  /* The top bit falls off the left end, so the leading byte 0x81 becomes 0x02, written here
     without its leading zero. */
  e = 0x2468ACF13579BDEULL;
  t_l1();
  /* 4: 0x8123456789ABCDEFULL >> 1 */
  id = 4;
  x = 0x8123456789ABCDEFULL;
  e = 0x4091A2B3C4D5E6F7ULL;
  t_r1();
  /* 5: 0x8123456789ABCDEFULL << 7 */
  id = 5;
  x = 0x8123456789ABCDEFULL;
  e = 0x91A2B3C4D5E6F780ULL;
  t_l7();
  /* 6: 0x8123456789ABCDEFULL >> 7 */
  id = 6;
  x = 0x8123456789ABCDEFULL;
  e = 0x102468ACF13579BULL;
  t_r7();
  /* 7: 0x8123456789ABCDEFULL << 8 */
  id = 7;
  x = 0x8123456789ABCDEFULL;
  e = 0x23456789ABCDEF00ULL;
  t_l8();
  /* 8: 0x8123456789ABCDEFULL >> 8 */
  id = 8;
  x = 0x8123456789ABCDEFULL;
  e = 0x8123456789ABCDULL;
  t_r8();
  /* 9: 0x8123456789ABCDEFULL << 16 */
  id = 9;
  x = 0x8123456789ABCDEFULL;
  e = 0x456789ABCDEF0000ULL;
  t_l16();
  /* 10: 0x8123456789ABCDEFULL >> 16 */
  id = 10;
  x = 0x8123456789ABCDEFULL;
  e = 0x8123456789ABULL;
  t_r16();
  /* 11: 0x8123456789ABCDEFULL << 31 */
  id = 11;
  x = 0x8123456789ABCDEFULL;
  /* Bits cross the 32-bit boundary: bit 32 of x lands in bit 63 and bit 0 in bit 31, so the upper
     half is 0xC4D5E6F7 and the lower half 0x80000000. */
  e = 0xC4D5E6F780000000ULL;
  t_l31();
  /* 12: 0x8123456789ABCDEFULL >> 31 */
  id = 12;
  x = 0x8123456789ABCDEFULL;
  e = 0x102468ACFULL;
  t_r31();
  /* 13: 0x8123456789ABCDEFULL << 32 */
  id = 13;
  x = 0x8123456789ABCDEFULL;
  e = 0x89ABCDEF00000000ULL;
  t_l32();
  /* 14: 0x8123456789ABCDEFULL >> 32 */
  id = 14;
  x = 0x8123456789ABCDEFULL;
  e = 0x81234567ULL;
  t_r32();
  /* 15: 0x8123456789ABCDEFULL << 63 */
  id = 15;
  x = 0x8123456789ABCDEFULL;
  /* Only bit 0 of x survives, moved to bit 63; an even x would give 0. */
  e = 0x8000000000000000ULL;
  t_l63();
  /* 16: 0x8123456789ABCDEFULL >> 63 */
  id = 16;
  x = 0x8123456789ABCDEFULL;
  /* Zeros are shifted in because x is unsigned, so the old top bit is left alone as 1. A signed
     value with the same bits would give -1. */
  e = 0x1ULL;
  t_r63();
  /* 17: 0x8123456789ABCDEFULL >> cnt 0 */
  id = 17;
  x = 0x8123456789ABCDEFULL;
  cnt = 0;
  e = 0x8123456789ABCDEFULL;
  t_v();
  /* 18: 0x8123456789ABCDEFULL >> cnt 1 */
  id = 18;
  x = 0x8123456789ABCDEFULL;
  cnt = 1;
  e = 0x4091A2B3C4D5E6F7ULL;
  t_v();
  /* 19: 0x8123456789ABCDEFULL >> cnt 33 */
  id = 19;
  x = 0x8123456789ABCDEFULL;
  cnt = 33;
  /* One step further than a shift by 32: 0x81234567 >> 1 = 0x4091A2B3. */
  e = 0x4091A2B3ULL;
  t_v();
  /* 20: 0x8123456789ABCDEFULL >> cnt 63 */
  id = 20;
  x = 0x8123456789ABCDEFULL;
  cnt = 63;
  e = 0x1ULL;
  t_v();
  /* 21: 0x8123456789ABCDEFULL >> cnt 64 */
  id = 21;
  x = 0x8123456789ABCDEFULL;
  cnt = 64;
  e = 0x0ULL;
  t_v();
  /* 22: 0x8123456789ABCDEFULL >> cnt 70 */
  id = 22;
  x = 0x8123456789ABCDEFULL;
  cnt = 70;
  e = 0x0ULL;
  t_v();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
