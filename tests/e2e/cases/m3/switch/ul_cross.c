/* switch over unsigned long: 6 cases, default (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* The earliest failing id is kept because later mismatches find first already nonzero and only add
   to fails. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* All six labels fit in nine bits, so a match also requires the upper two bytes of the four-byte
   selector to be zero. */
void f(void) {
  res = 0xEE;
  switch (sel) {
  case 250UL:
    res = 3;
    break;
  case 254UL:
    res = 10;
    break;
  case 255UL:
    res = 17;
    break;
  case 256UL:
    res = 24;
    break;
  case 257UL:
    res = 31;
    break;
  case 300UL:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void main(void) {
  /* 0 shares its low byte with case 256 (0x00000100), so a test of that byte alone would wrongly
     give 24 in place of 255. */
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
  sel = 249UL;
  e = 255;
  f();
  check();
  id = 5;
  sel = 250UL;
  e = 3;
  f();
  check();
  id = 6;
  sel = 251UL;
  e = 255;
  f();
  check();
  id = 7;
  sel = 253UL;
  e = 255;
  f();
  check();
  /* The next five selectors are consecutive, 254 to 258. The carry from 0xFF to 0x100 falls
     between the second and third, and the last must go back to default. */
  id = 8;
  sel = 254UL;
  e = 10;
  f();
  check();
  id = 9;
  sel = 255UL;
  e = 17;
  f();
  check();
  id = 10;
  sel = 256UL;
  e = 24;
  f();
  check();
  id = 11;
  sel = 257UL;
  e = 31;
  f();
  check();
  id = 12;
  sel = 258UL;
  e = 255;
  f();
  check();
  id = 13;
  sel = 299UL;
  e = 255;
  f();
  check();
  id = 14;
  sel = 300UL;
  e = 38;
  f();
  check();
  id = 15;
  sel = 301UL;
  e = 255;
  f();
  check();
  /* From here on the selectors are far above every label and all expect default. */
  id = 16;
  sel = 5085467UL;
  e = 255;
  f();
  check();
  id = 17;
  sel = 524845387UL;
  e = 255;
  f();
  check();
  id = 18;
  sel = 799688013UL;
  e = 255;
  f();
  check();
  id = 19;
  sel = 863934173UL;
  e = 255;
  f();
  check();
  id = 20;
  sel = 965067947UL;
  e = 255;
  f();
  check();
  id = 21;
  sel = 1157313430UL;
  e = 255;
  f();
  check();
  id = 22;
  sel = 1419456404UL;
  e = 255;
  f();
  check();
  id = 23;
  sel = 1569030171UL;
  e = 255;
  f();
  check();
  id = 24;
  sel = 1617807424UL;
  e = 255;
  f();
  check();
  id = 25;
  sel = 2254784840UL;
  e = 255;
  f();
  check();
  id = 26;
  sel = 2809546447UL;
  e = 255;
  f();
  check();
  id = 27;
  sel = 2842734077UL;
  e = 255;
  f();
  check();
  id = 28;
  sel = 2912365358UL;
  e = 255;
  f();
  check();
  id = 29;
  sel = 2978459309UL;
  e = 255;
  f();
  check();
  id = 30;
  sel = 4011342617UL;
  e = 255;
  f();
  check();
  id = 31;
  sel = 4275909607UL;
  e = 255;
  f();
  check();
  /* 0xFFFFFFFF agrees with case 255 in its lowest byte. The other three bytes are what make it
     miss. */
  id = 32;
  sel = 4294967295UL;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
