/* switch over unsigned char: 1 cases, default (written by genswitch.py) */
unsigned char sel;
unsigned char sub, res, e;
/* A nonzero first names the earliest failing step, which works because no step uses id 0. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* Either arm replaces this, so res never keeps a result from the previous call. */
  res = 0xEE;
  switch (sel) {
  case 5U:
    res = 3;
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
  /* Selectors 4, 5 and 6 follow in steps 4 to 6. Only the middle one may give 3, so a comparison
     that is off by one in either direction is counted. */
  id = 4;
  sel = 4U;
  e = 255;
  f();
  check();
  id = 5;
  sel = 5U;
  e = 3;
  f();
  check();
  id = 6;
  sel = 6U;
  e = 255;
  f();
  check();
  id = 7;
  sel = 14U;
  e = 255;
  f();
  check();
  id = 8;
  sel = 15U;
  e = 255;
  f();
  check();
  id = 9;
  sel = 33U;
  e = 255;
  f();
  check();
  id = 10;
  sel = 48U;
  e = 255;
  f();
  check();
  id = 11;
  sel = 49U;
  e = 255;
  f();
  check();
  id = 12;
  sel = 79U;
  e = 255;
  f();
  check();
  id = 13;
  sel = 117U;
  e = 255;
  f();
  check();
  id = 14;
  sel = 140U;
  e = 255;
  f();
  check();
  id = 15;
  sel = 156U;
  e = 255;
  f();
  check();
  id = 16;
  sel = 174U;
  e = 255;
  f();
  check();
  id = 17;
  sel = 177U;
  e = 255;
  f();
  check();
  id = 18;
  sel = 182U;
  e = 255;
  f();
  check();
  id = 19;
  sel = 186U;
  e = 255;
  f();
  check();
  id = 20;
  sel = 199U;
  e = 255;
  f();
  check();
  id = 21;
  sel = 217U;
  e = 255;
  f();
  check();
  /* The top of the unsigned char range is still an ordinary default value here. */
  id = 22;
  sel = 255U;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
