/* switch over unsigned char: 5 cases, default (written by genswitch.py) */
unsigned char sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* Must run once after each f call. A skipped call would leave that step untested, and a second one
   would count the same mismatch twice. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* Results rise by 7 from 3 in case order, so res identifies the arm: 24 can come only from sel
   100. */
void f(void) {
  res = 0xEE;
  switch (sel) {
  case 3U:
    res = 3;
    break;
  case 17U:
    res = 10;
    break;
  case 60U:
    res = 17;
    break;
  case 100U:
    res = 24;
    break;
  case 250U:
    res = 31;
    break;
  /* Takes every selector in the gaps between cases, as well as those below 3 and above 250. */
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
  sel = 3U;
  e = 3;
  f();
  check();
  id = 5;
  sel = 4U;
  e = 255;
  f();
  check();
  /* From here 16, 17 and 18 surround the second case, and only 17 may give 10. */
  id = 6;
  sel = 16U;
  e = 255;
  f();
  check();
  id = 7;
  sel = 17U;
  e = 10;
  f();
  check();
  id = 8;
  sel = 18U;
  e = 255;
  f();
  check();
  id = 9;
  sel = 35U;
  e = 255;
  f();
  check();
  id = 10;
  sel = 46U;
  e = 255;
  f();
  check();
  /* 59 and 61 must miss while 60 gives 17, so a range test standing in for equality would fail
     here. */
  id = 11;
  sel = 59U;
  e = 255;
  f();
  check();
  id = 12;
  sel = 60U;
  e = 17;
  f();
  check();
  id = 13;
  sel = 61U;
  e = 255;
  f();
  check();
  id = 14;
  sel = 67U;
  e = 255;
  f();
  check();
  id = 15;
  sel = 71U;
  e = 255;
  f();
  check();
  id = 16;
  sel = 80U;
  e = 255;
  f();
  check();
  id = 17;
  sel = 99U;
  e = 255;
  f();
  check();
  id = 18;
  sel = 100U;
  e = 24;
  f();
  check();
  id = 19;
  sel = 101U;
  e = 255;
  f();
  check();
  id = 20;
  sel = 119U;
  e = 255;
  f();
  check();
  id = 21;
  sel = 140U;
  e = 255;
  f();
  check();
  id = 22;
  sel = 151U;
  e = 255;
  f();
  check();
  id = 23;
  sel = 153U;
  e = 255;
  f();
  check();
  id = 24;
  sel = 159U;
  e = 255;
  f();
  check();
  id = 25;
  sel = 185U;
  e = 255;
  f();
  check();
  id = 26;
  sel = 215U;
  e = 255;
  f();
  check();
  id = 27;
  sel = 227U;
  e = 255;
  f();
  check();
  id = 28;
  sel = 230U;
  e = 255;
  f();
  check();
  id = 29;
  sel = 236U;
  e = 255;
  f();
  check();
  id = 30;
  sel = 242U;
  e = 255;
  f();
  check();
  /* 249, 250 and 251 all have the top bit set, so the order of these values holds only when they
     are compared as unsigned. */
  id = 31;
  sel = 249U;
  e = 255;
  f();
  check();
  id = 32;
  sel = 250U;
  e = 31;
  f();
  check();
  id = 33;
  sel = 251U;
  e = 255;
  f();
  check();
  id = 34;
  sel = 255U;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
