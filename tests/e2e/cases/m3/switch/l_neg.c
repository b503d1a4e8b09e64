/* switch over long: 5 cases, default (written by genswitch.py) */
long sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* Expects main to have set e for the current sel; the expected value is written out there and not
   computed from the switch. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  res = 0xEE;
  switch (sel) {
  /* As 32-bit values the negative cases are 0xFFFFFFFF, 0xFFFFFFFE and 0xFFFFFF38. Their upper
     three bytes are equal, so a match rests on the low byte once those bytes are known to be 0xFF. */
  case -1L:
    res = 3;
    break;
  case -2L:
    res = 10;
    break;
  case -200L:
    res = 17;
    break;
  case 5L:
    res = 24;
    break;
  case 128L:
    res = 31;
    break;
  /* Takes in the wide gaps between cases as well as the values beyond them: -199 to -3, 0 to 4 and
     6 to 127 all give 255. */
  default:
    res = 0xFF;
    break;
  }
}
void main(void) {
  id = 1;
  sel = (-2147483647L - 1);
  e = 255;
  f();
  check();
  id = 2;
  sel = -1557550565L;
  e = 255;
  f();
  check();
  id = 3;
  sel = -1512742673L;
  e = 255;
  f();
  check();
  id = 4;
  sel = -1325546900L;
  e = 255;
  f();
  check();
  id = 5;
  sel = -1158906396L;
  e = 255;
  f();
  check();
  id = 6;
  sel = -764581703L;
  e = 255;
  f();
  check();
  id = 7;
  sel = -323787971L;
  e = 255;
  f();
  check();
  /* Steps 8 to 10 expect 255, 17, 255 for -201, -200 and -199. */
  id = 8;
  sel = -201L;
  e = 255;
  f();
  check();
  id = 9;
  sel = -200L;
  e = 17;
  f();
  check();
  id = 10;
  sel = -199L;
  e = 255;
  f();
  check();
  id = 11;
  sel = -3L;
  e = 255;
  f();
  check();
  id = 12;
  sel = -2L;
  e = 10;
  f();
  check();
  /* The next step moves from -1 to 0, where all four bytes change from 0xFF to 0x00 and the
     expected result from 3 to 255. */
  id = 13;
  sel = -1L;
  e = 3;
  f();
  check();
  id = 14;
  sel = 0L;
  e = 255;
  f();
  check();
  id = 15;
  sel = 1L;
  e = 255;
  f();
  check();
  id = 16;
  sel = 4L;
  e = 255;
  f();
  check();
  id = 17;
  sel = 5L;
  e = 24;
  f();
  check();
  id = 18;
  sel = 6L;
  e = 255;
  f();
  check();
  /* 127, 128 and 129 lie around the point where the top bit of the low byte becomes set; the long
     stays positive, so only 128 matches and gives 31. */
  id = 19;
  sel = 127L;
  e = 255;
  f();
  check();
  id = 20;
  sel = 128L;
  e = 31;
  f();
  check();
  id = 21;
  sel = 129L;
  e = 255;
  f();
  check();
  id = 22;
  sel = 818393229L;
  e = 255;
  f();
  check();
  id = 23;
  sel = 1016543849L;
  e = 255;
  f();
  check();
  id = 24;
  sel = 1225558902L;
  e = 255;
  f();
  check();
  id = 25;
  sel = 1384741762L;
  e = 255;
  f();
  check();
  id = 26;
  sel = 1420799625L;
  e = 255;
  f();
  check();
  id = 27;
  sel = 1549443338L;
  e = 255;
  f();
  check();
  id = 28;
  sel = 1717479252L;
  e = 255;
  f();
  check();
  id = 29;
  sel = 1755775993L;
  e = 255;
  f();
  check();
  id = 30;
  sel = 1828340232L;
  e = 255;
  f();
  check();
  id = 31;
  sel = 1831775720L;
  e = 255;
  f();
  check();
  id = 32;
  sel = 2147483647L;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
