/* switch over int: 6 cases, default (written by genswitch.py) */
int sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* On a mismatch fails goes up by one, and the current id is kept if nothing failed before, so
   first names the step to look at. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* Differs from every result the switch can store, so it shows when neither a case nor the
     default ran. */
  res = 0xEE;
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  /* The case values cross a byte boundary here: 255 is 0x00FF and 256 is 0x0100, so both bytes
     change between neighbouring cases. */
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void main(void) {
  id = 1;
  /* 32768 does not fit a 16-bit int, so -32768 written directly would negate a constant of a wider
     type; the subtraction stays within int. */
  sel = (-32767 - 1);
  e = 255;
  f();
  check();
  id = 2;
  sel = -25001;
  e = 255;
  f();
  check();
  id = 3;
  sel = -14311;
  e = 255;
  f();
  check();
  id = 4;
  sel = -13799;
  e = 255;
  f();
  check();
  id = 5;
  sel = -12938;
  e = 255;
  f();
  check();
  id = 6;
  sel = -8498;
  e = 255;
  f();
  check();
  id = 7;
  sel = -5985;
  e = 255;
  f();
  check();
  id = 8;
  sel = -5959;
  e = 255;
  f();
  check();
  id = 9;
  sel = -5147;
  e = 255;
  f();
  check();
  id = 10;
  sel = -1;
  e = 255;
  f();
  check();
  /* 0 and 1 have the same low bytes as 256 and 257. A compare that skipped the high byte would
     give 24 and 31 in these two steps in place of 255. */
  id = 11;
  sel = 0;
  e = 255;
  f();
  check();
  id = 12;
  sel = 1;
  e = 255;
  f();
  check();
  id = 13;
  sel = 218;
  e = 255;
  f();
  check();
  id = 14;
  sel = 249;
  e = 255;
  f();
  check();
  id = 15;
  sel = 250;
  e = 3;
  f();
  check();
  id = 16;
  sel = 251;
  e = 255;
  f();
  check();
  id = 17;
  sel = 253;
  e = 255;
  f();
  check();
  id = 18;
  sel = 254;
  e = 10;
  f();
  check();
  id = 19;
  sel = 255;
  e = 17;
  f();
  check();
  id = 20;
  sel = 256;
  e = 24;
  f();
  check();
  id = 21;
  sel = 257;
  e = 31;
  f();
  check();
  id = 22;
  sel = 258;
  e = 255;
  f();
  check();
  id = 23;
  sel = 299;
  e = 255;
  f();
  check();
  id = 24;
  sel = 300;
  e = 38;
  f();
  check();
  id = 25;
  sel = 301;
  e = 255;
  f();
  check();
  id = 26;
  sel = 1815;
  e = 255;
  f();
  check();
  id = 27;
  sel = 3405;
  e = 255;
  f();
  check();
  id = 28;
  sel = 6117;
  e = 255;
  f();
  check();
  id = 29;
  sel = 6862;
  e = 255;
  f();
  check();
  id = 30;
  sel = 8502;
  e = 255;
  f();
  check();
  id = 31;
  sel = 19479;
  e = 255;
  f();
  check();
  id = 32;
  sel = 30284;
  e = 255;
  f();
  check();
  id = 33;
  sel = 32767;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
