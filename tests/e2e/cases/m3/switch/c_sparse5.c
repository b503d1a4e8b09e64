/* switch over signed char: 5 cases, default (written by genswitch.py) */
signed char sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* Needs id, sel and e set and f run beforehand; when res equals e it changes nothing. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* The cases are not in numeric order: -6 stands last in the source but is the lowest value.
   Results follow the source order in steps of 7, so case 3 gives 3 and case -6 gives 31. */
void f(void) {
  res = 0xEE;
  switch (sel) {
  case 3:
    res = 3;
    break;
  case 17:
    res = 10;
    break;
  case 60:
    res = 17;
    break;
  case 100:
    res = 24;
    break;
  /* Matches only if sel keeps its sign when it is widened; the byte 0xFA taken as unsigned would
     be 250 and would fall to the default, failing step 9. */
  case -6:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void main(void) {
  id = 1;
  sel = (-127 - 1);
  e = 255;
  f();
  check();
  id = 2;
  sel = -126;
  e = 255;
  f();
  check();
  id = 3;
  sel = -73;
  e = 255;
  f();
  check();
  id = 4;
  sel = -72;
  e = 255;
  f();
  check();
  id = 5;
  sel = -67;
  e = 255;
  f();
  check();
  id = 6;
  sel = -51;
  e = 255;
  f();
  check();
  id = 7;
  sel = -8;
  e = 255;
  f();
  check();
  /* Steps 8 to 10 try -7, -6 and -5. The other cases also get the value below and the value above,
     such as 59, 60 and 61 with expected results 255, 17, 255. */
  id = 8;
  sel = -7;
  e = 255;
  f();
  check();
  id = 9;
  sel = -6;
  e = 31;
  f();
  check();
  id = 10;
  sel = -5;
  e = 255;
  f();
  check();
  id = 11;
  sel = -3;
  e = 255;
  f();
  check();
  id = 12;
  sel = -1;
  e = 255;
  f();
  check();
  id = 13;
  sel = 0;
  e = 255;
  f();
  check();
  id = 14;
  sel = 1;
  e = 255;
  f();
  check();
  id = 15;
  sel = 2;
  e = 255;
  f();
  check();
  id = 16;
  sel = 3;
  e = 3;
  f();
  check();
  id = 17;
  sel = 4;
  e = 255;
  f();
  check();
  id = 18;
  sel = 8;
  e = 255;
  f();
  check();
  id = 19;
  sel = 15;
  e = 255;
  f();
  check();
  id = 20;
  sel = 16;
  e = 255;
  f();
  check();
  id = 21;
  sel = 17;
  e = 10;
  f();
  check();
  id = 22;
  sel = 18;
  e = 255;
  f();
  check();
  id = 23;
  sel = 26;
  e = 255;
  f();
  check();
  id = 24;
  sel = 29;
  e = 255;
  f();
  check();
  id = 25;
  sel = 53;
  e = 255;
  f();
  check();
  id = 26;
  sel = 59;
  e = 255;
  f();
  check();
  id = 27;
  sel = 60;
  e = 17;
  f();
  check();
  id = 28;
  sel = 61;
  e = 255;
  f();
  check();
  id = 29;
  sel = 99;
  e = 255;
  f();
  check();
  id = 30;
  sel = 100;
  e = 24;
  f();
  check();
  id = 31;
  sel = 101;
  e = 255;
  f();
  check();
  id = 32;
  sel = 102;
  e = 255;
  f();
  check();
  id = 33;
  sel = 120;
  e = 255;
  f();
  check();
  id = 34;
  sel = 127;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
