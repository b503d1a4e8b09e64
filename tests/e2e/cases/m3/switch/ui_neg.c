/* switch over unsigned int: 5 cases, default (written by genswitch.py) */
unsigned int sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* The first three labels are the two-byte patterns of -1, -2 and -200, as 65536 - 200 is 65336.
   The selector is unsigned, so they are the largest case values, not the smallest. */
void f(void) {
  res = 0xEE;
  switch (sel) {
  case 65535U:
    res = 3;
    break;
  case 65534U:
    res = 10;
    break;
  case 65336U:
    res = 17;
    break;
  /* Labels need not be in ascending order. The results follow source order instead, so this small
     value gives 24, the fourth in the series. */
  case 5U:
    res = 24;
    break;
  case 128U:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void main(void) {
  id = 1;
  sel = 0U;
  e = 255;
  f();
  check();
  id = 2;
  sel = 1U;
  e = 255;
  f();
  check();
  id = 3;
  sel = 2U;
  e = 255;
  f();
  check();
  id = 4;
  sel = 4U;
  e = 255;
  f();
  check();
  id = 5;
  sel = 5U;
  e = 24;
  f();
  check();
  id = 6;
  sel = 6U;
  e = 255;
  f();
  check();
  /* 127, 128 and 129 cross the point where bit 7 of the low byte becomes set. 128 is 0x0080 and
     must not be sign-extended to 0xFF80. */
  id = 7;
  sel = 127U;
  e = 255;
  f();
  check();
  id = 8;
  sel = 128U;
  e = 31;
  f();
  check();
  id = 9;
  sel = 129U;
  e = 255;
  f();
  check();
  id = 10;
  sel = 645U;
  e = 255;
  f();
  check();
  id = 11;
  sel = 3874U;
  e = 255;
  f();
  check();
  id = 12;
  sel = 4081U;
  e = 255;
  f();
  check();
  id = 13;
  sel = 9613U;
  e = 255;
  f();
  check();
  id = 14;
  sel = 12266U;
  e = 255;
  f();
  check();
  id = 15;
  sel = 14733U;
  e = 255;
  f();
  check();
  id = 16;
  sel = 16276U;
  e = 255;
  f();
  check();
  id = 17;
  sel = 23110U;
  e = 255;
  f();
  check();
  id = 18;
  sel = 28199U;
  e = 255;
  f();
  check();
  id = 19;
  sel = 35957U;
  e = 255;
  f();
  check();
  id = 20;
  sel = 39756U;
  e = 255;
  f();
  check();
  id = 21;
  sel = 46681U;
  e = 255;
  f();
  check();
  id = 22;
  sel = 48169U;
  e = 255;
  f();
  check();
  id = 23;
  sel = 52419U;
  e = 255;
  f();
  check();
  id = 24;
  sel = 58330U;
  e = 255;
  f();
  check();
  id = 25;
  sel = 63951U;
  e = 255;
  f();
  check();
  /* 65335 to 65337 are 0xFF37 to 0xFF39, so the high byte matches in all three and only the low
     byte picks out case 65336. */
  id = 26;
  sel = 65335U;
  e = 255;
  f();
  check();
  id = 27;
  sel = 65336U;
  e = 17;
  f();
  check();
  id = 28;
  sel = 65337U;
  e = 255;
  f();
  check();
  /* 65533 lies just below two adjacent cases and must still reach default. */
  id = 29;
  sel = 65533U;
  e = 255;
  f();
  check();
  id = 30;
  sel = 65534U;
  e = 10;
  f();
  check();
  id = 31;
  sel = 65535U;
  e = 3;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
