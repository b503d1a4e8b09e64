/* switch over unsigned long: 5 cases, default, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e, req, firstreq;
/* check() reads a first of 0 as no failure so far; the zero given to file-scope objects makes that
   true before the first probe. */
unsigned int fails, first, id;
/* The count covers every mismatch, while first and firstreq are written once, so together they
   give the extent of a failure and its starting point. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_rangetable(void) {
  /* Clears the previous function's result. All three switches should give the same value, so a
     stale res would otherwise hide one that wrote nothing. */
  res = 0xEE;
#pragma switch rangetable
  switch (sel) {
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  /* 2147483648 is 0x80000000, with only the top bit set. Read as signed it would be the lowest
     value, but as unsigned it sorts above 305419896 and below 4294967295. */
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
  switch (sel) {
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
  switch (sel) {
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Expects sel, e and id to be set by the caller and changes none of them, so the three checks
   judge the same probe and differ only in req. */
void run(void) {
  f_rangetable();
  req = 1;
  check();
  f_spacedrange();
  req = 2;
  check();
  f_locatedrange();
  req = 3;
  check();
}
void main(void) {
  id = 1;
  sel = 0UL;
  e = 255;
  run();
  id = 2;
  sel = 1UL;
  e = 255;
  run();
  id = 3;
  sel = 2UL;
  e = 255;
  run();
  id = 4;
  sel = 3UL;
  e = 31;
  run();
  id = 5;
  sel = 4UL;
  e = 255;
  run();
  id = 6;
  sel = 65535UL;
  e = 255;
  run();
  id = 7;
  /* The high word is 1 and the low word 0. The probes on either side, 65535 and 65537, must go to
     the default. */
  sel = 65536UL;
  e = 3;
  run();
  id = 8;
  sel = 65537UL;
  e = 255;
  run();
  id = 9;
  sel = 32457994UL;
  e = 255;
  run();
  id = 10;
  sel = 305419895UL;
  e = 255;
  run();
  id = 11;
  /* Here both words of the label are nonzero, 0x1234 and 0x5678, and both must match for the
     result 10; the values one below and one above give 255. */
  sel = 305419896UL;
  e = 10;
  run();
  id = 12;
  sel = 305419897UL;
  e = 255;
  run();
  id = 13;
  sel = 325444056UL;
  e = 255;
  run();
  id = 14;
  sel = 393799429UL;
  e = 255;
  run();
  id = 15;
  sel = 1075915506UL;
  e = 255;
  run();
  id = 16;
  sel = 1505359167UL;
  e = 255;
  run();
  id = 17;
  sel = 1519489647UL;
  e = 255;
  run();
  id = 18;
  sel = 1551057086UL;
  e = 255;
  run();
  id = 19;
  sel = 2024773213UL;
  e = 255;
  run();
  id = 20;
  sel = 2147483647UL;
  e = 255;
  run();
  id = 21;
  sel = 2147483648UL;
  e = 24;
  run();
  id = 22;
  sel = 2147483649UL;
  e = 255;
  run();
  id = 23;
  sel = 2356124394UL;
  e = 255;
  run();
  id = 24;
  sel = 2550863150UL;
  e = 255;
  run();
  id = 25;
  sel = 2586076508UL;
  e = 255;
  run();
  id = 26;
  sel = 3043260322UL;
  e = 255;
  run();
  id = 27;
  sel = 3050675265UL;
  e = 255;
  run();
  id = 28;
  sel = 3380525465UL;
  e = 255;
  run();
  id = 29;
  sel = 3411811418UL;
  e = 255;
  run();
  id = 30;
  sel = 3713569470UL;
  e = 255;
  run();
  id = 31;
  sel = 4294967294UL;
  e = 255;
  run();
  id = 32;
  /* The top of the 32-bit range is a label, so the last probe expects 17 where its neighbour
     4294967294 expects 255. */
  sel = 4294967295UL;
  e = 17;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,41,65 */
/* EXPECT nomessage:1380@gen-OG9S = 17,41,65 */
