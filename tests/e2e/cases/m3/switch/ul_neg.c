/* switch over unsigned long: 5 cases, default (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* The top three labels equal -1, -2 and -200 modulo 2 to the power 32: 4294967296 - 200 is
   4294967096, or 0xFFFFFF38. With an unsigned selector they are plain large values. */
void f(void) {
  res = 0xEE;
  switch (sel) {
  case 4294967295UL:
    res = 3;
    break;
  case 4294967294UL:
    res = 10;
    break;
  case 4294967096UL:
    res = 17;
    break;
  case 5UL:
    res = 24;
    break;
  case 128UL:
    res = 31;
    break;
  /* Covers the wide gap between 128 and 4294967096 as well as the small unmatched values. */
  default:
    res = 0xFF;
    break;
  }
}
void main(void) {
  id = 1;
  sel = 0UL;
  e = 255;
  f();
  check();
  id = 2;
  sel = 1UL;
  e = 255;
  f();
  check();
  id = 3;
  sel = 2UL;
  e = 255;
  f();
  check();
  id = 4;
  sel = 4UL;
  e = 255;
  f();
  check();
  id = 5;
  sel = 5UL;
  e = 24;
  f();
  check();
  id = 6;
  sel = 6UL;
  e = 255;
  f();
  check();
  /* 127 and 129 must miss around 128 (0x00000080), whose set bit 7 must not spread into the upper
     bytes. */
  id = 7;
  sel = 127UL;
  e = 255;
  f();
  check();
  id = 8;
  sel = 128UL;
  e = 31;
  f();
  check();
  id = 9;
  sel = 129UL;
  e = 255;
  f();
  check();
  id = 10;
  sel = 1182876540UL;
  e = 255;
  f();
  check();
  id = 11;
  sel = 1236075127UL;
  e = 255;
  f();
  check();
  id = 12;
  sel = 1487158600UL;
  e = 255;
  f();
  check();
  id = 13;
  sel = 1552614519UL;
  e = 255;
  f();
  check();
  id = 14;
  sel = 1570838322UL;
  e = 255;
  f();
  check();
  id = 15;
  sel = 1676432576UL;
  e = 255;
  f();
  check();
  id = 16;
  sel = 2374523543UL;
  e = 255;
  f();
  check();
  id = 17;
  sel = 2640093570UL;
  e = 255;
  f();
  check();
  id = 18;
  sel = 2650824793UL;
  e = 255;
  f();
  check();
  id = 19;
  sel = 2695591586UL;
  e = 255;
  f();
  check();
  id = 20;
  sel = 3336182564UL;
  e = 255;
  f();
  check();
  id = 21;
  sel = 3737811078UL;
  e = 255;
  f();
  check();
  id = 22;
  sel = 3740921193UL;
  e = 255;
  f();
  check();
  id = 23;
  sel = 3989342669UL;
  e = 255;
  f();
  check();
  id = 24;
  sel = 4010828217UL;
  e = 255;
  f();
  check();
  id = 25;
  sel = 4226715184UL;
  e = 255;
  f();
  check();
  /* 4294967095 to 4294967097 differ only in the lowest byte, 0x37 to 0x39, so the three upper 0xFF
     bytes alone are not enough for a match. */
  id = 26;
  sel = 4294967095UL;
  e = 255;
  f();
  check();
  id = 27;
  sel = 4294967096UL;
  e = 17;
  f();
  check();
  id = 28;
  sel = 4294967097UL;
  e = 255;
  f();
  check();
  /* 4294967293 is the default value just below two neighbouring cases. The steps after it must
     give 10 and then 3, in that order. */
  id = 29;
  sel = 4294967293UL;
  e = 255;
  f();
  check();
  id = 30;
  sel = 4294967294UL;
  e = 10;
  f();
  check();
  id = 31;
  sel = 4294967295UL;
  e = 3;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
