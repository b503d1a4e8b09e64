/* shifts of long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
long long x, y;
long long r, e;
unsigned char cnt;
/* File-scope objects start at zero, and the EXPECT lines at the end want fails and first to be
   zero still. */
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    /* Zero here means no mismatch so far, so ids must start at 1; later mismatches raise fails but
       leave the earliest id in place. */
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
/* Takes its count from cnt at run time, unlike the constant shifts above, so main must set cnt as
   well as x and e before the call. */
void t_v(void) {
  r = x >> cnt;
  check();
}
void main(void) {
  /* 1: -9141386507638288913LL >> 0 */
  id = 1;
  x = -9141386507638288913LL;
  e = -9141386507638288913LL;
  t_r0();
  /* 2: -9141386507638288913LL >> 1 */
  id = 2;
  x = -9141386507638288913LL;
  /* x is odd, so its exact half ends in .5, and the expected value is rounded down, away from
     zero. Division would give -4570693253819144456 instead. */
  e = -4570693253819144457LL;
  t_r1();
  /* 3: -9141386507638288913LL >> 7 */
  id = 3;
  x = -9141386507638288913LL;
  e = -71417082090924133LL;
  t_r7();
  /* 4: -9141386507638288913LL >> 8 */
  id = 4;
  x = -9141386507638288913LL;
  e = -35708541045462067LL;
  t_r8();
  /* 5: -9141386507638288913LL >> 16 */
  id = 5;
  x = -9141386507638288913LL;
  e = -139486488458837LL;
  t_r16();
  /* 6: -9141386507638288913LL >> 31 */
  id = 6;
  x = -9141386507638288913LL;
  e = -4256789809LL;
  t_r31();
  /* 7: -9141386507638288913LL >> 32 */
  id = 7;
  x = -9141386507638288913LL;
  /* x has the bit pattern 0x8123456789ABCDEF, so what remains is its upper half, 0x81234567, read
     as a signed number. */
  e = -2128394905LL;
  t_r32();
  /* 8: -9141386507638288913LL >> 63 */
  id = 8;
  x = -9141386507638288913LL;
  e = -1LL;
  t_r63();
  /* 9: -9141386507638288913LL >> cnt 0 */
  id = 9;
  x = -9141386507638288913LL;
  cnt = 0;
  e = -9141386507638288913LL;
  t_v();
  /* 10: -9141386507638288913LL >> cnt 1 */
  id = 10;
  x = -9141386507638288913LL;
  cnt = 1;
  e = -4570693253819144457LL;
  t_v();
  /* 11: -9141386507638288913LL >> cnt 33 */
  id = 11;
  x = -9141386507638288913LL;
  cnt = 33;
  e = -1064197453LL;
  t_v();
  /* 12: -9141386507638288913LL >> cnt 63 */
  id = 12;
  x = -9141386507638288913LL;
  cnt = 63;
  e = -1LL;
  t_v();
  /* 13: -9141386507638288913LL >> cnt 64 */
  id = 13;
  x = -9141386507638288913LL;
  cnt = 64;
  /* With a count equal to the width, the test expects nothing but copies of the sign bit, the same
     -1 as for 63. */
  e = -1LL;
  t_v();
  /* 14: -9141386507638288913LL >> cnt 70 */
  id = 14;
  x = -9141386507638288913LL;
  cnt = 70;
  e = -1LL;
  t_v();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
