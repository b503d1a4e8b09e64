/* switch over int: 6 cases, default, under the requests jumptable (written by genswitch.py) */
int sel;
unsigned char sub, res, e, req, firstreq;
/* first is 0 until a mismatch stores an id, which works because the ids start at 1. */
unsigned int fails, first, id;
/* Compares the stored result with the expected one and keeps the id of the first selector that
   differs. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
/* The labels span 250 to 300, that is 51 values of which only 6 have a case. The other 45 must go
   to default, as must anything outside the span. */
void f_jumptable(void) {
  /* A jump that missed all branches would leave 238, which main never expects. */
  res = 0xEE;
#pragma switch jumptable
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
/* Only one request is tested here, so firstreq can only be 0 or 1 and first tells which selector
   failed. */
void run(void) {
  f_jumptable();
  req = 1;
  check();
}
/* Feeds 33 selectors in ascending order, setting id, sel and e before each run. */
void main(void) {
  id = 1;
  sel = (-32767 - 1);
  e = 255;
  run();
  id = 2;
  sel = -28969;
  e = 255;
  run();
  id = 3;
  sel = -27601;
  e = 255;
  run();
  id = 4;
  sel = -21035;
  e = 255;
  run();
  id = 5;
  sel = -17980;
  e = 255;
  run();
  id = 6;
  sel = -12940;
  e = 255;
  run();
  id = 7;
  sel = -4733;
  e = 255;
  run();
  /* A selector below the first label must not be taken as an offset into the case range: -1, 0, 1
     and 249 all expect default. */
  id = 8;
  sel = -1;
  e = 255;
  run();
  id = 9;
  sel = 0;
  e = 255;
  run();
  id = 10;
  sel = 1;
  e = 255;
  run();
  id = 11;
  sel = 249;
  e = 255;
  run();
  id = 12;
  sel = 250;
  e = 3;
  run();
  id = 13;
  sel = 251;
  e = 255;
  run();
  id = 14;
  sel = 253;
  e = 255;
  run();
  id = 15;
  sel = 254;
  e = 10;
  run();
  id = 16;
  sel = 255;
  e = 17;
  run();
  id = 17;
  sel = 256;
  e = 24;
  run();
  id = 18;
  sel = 257;
  e = 31;
  run();
  id = 19;
  sel = 258;
  e = 255;
  run();
  id = 20;
  sel = 299;
  e = 255;
  run();
  id = 21;
  sel = 300;
  e = 38;
  run();
  /* 301 is one past the highest label, so it tests the upper bound. */
  id = 22;
  sel = 301;
  e = 255;
  run();
  id = 23;
  sel = 4878;
  e = 255;
  run();
  id = 24;
  sel = 7433;
  e = 255;
  run();
  id = 25;
  sel = 10418;
  e = 255;
  run();
  id = 26;
  sel = 11117;
  e = 255;
  run();
  id = 27;
  sel = 13005;
  e = 255;
  run();
  id = 28;
  sel = 13053;
  e = 255;
  run();
  id = 29;
  sel = 18050;
  e = 255;
  run();
  id = 30;
  sel = 19468;
  e = 255;
  run();
  id = 31;
  sel = 26019;
  e = 255;
  run();
  id = 32;
  sel = 27370;
  e = 255;
  run();
  id = 33;
  sel = 32767;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
