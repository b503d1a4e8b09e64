/* switch over unsigned char: 3 cases, default (written by genswitch.py) */
unsigned char sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* Reads only globals, so res, e and id must all be set for the current step before the call. Ids
   rise through main, so first ends up holding the lowest failing one. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* This value survives on one path: sel 1 with a sub that the inner switch does not list. */
  res = 0xEE;
  switch (sel) {
  case 1U:
    switch (sub) {
    case 1:
      res = 0x41;
      break;
    case 2:
      res = 0x42;
      break;
    }
    /* The inner breaks leave only the inner switch. Without this one, sel 1 would fall through
       into case 9 and res would end as 10. */
    break;
  case 9U:
    res = 10;
    break;
  case 40U:
    res = 17;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void main(void) {
  id = 1;
  /* Only sel 1 makes f read sub, so the value is irrelevant in this step. */
  sub = 0;
  sel = 0U;
  e = 255;
  f();
  check();
  id = 2;
  sub = 1;
  sel = 1U;
  e = 65;
  f();
  check();
  id = 3;
  sub = 2;
  sel = 1U;
  e = 66;
  f();
  check();
  /* Sub 3 matches no inner case, and the outer default is not taken because sel did match. The
     preset 0xEE stays, which is 238. */
  id = 4;
  sub = 3;
  sel = 1U;
  e = 238;
  f();
  check();
  id = 5;
  sub = 0;
  sel = 2U;
  e = 255;
  f();
  check();
  id = 6;
  sub = 0;
  sel = 3U;
  e = 255;
  f();
  check();
  id = 7;
  sub = 0;
  sel = 5U;
  e = 255;
  f();
  check();
  /* Steps 8 to 10 use 8, 9 and 10, so the case value is tried with both neighbours. */
  id = 8;
  sub = 0;
  sel = 8U;
  e = 255;
  f();
  check();
  id = 9;
  sub = 0;
  sel = 9U;
  e = 10;
  f();
  check();
  id = 10;
  sub = 0;
  sel = 10U;
  e = 255;
  f();
  check();
  id = 11;
  sub = 0;
  sel = 38U;
  e = 255;
  f();
  check();
  id = 12;
  sub = 0;
  sel = 39U;
  e = 255;
  f();
  check();
  id = 13;
  sub = 0;
  sel = 40U;
  e = 17;
  f();
  check();
  id = 14;
  sub = 0;
  sel = 41U;
  e = 255;
  f();
  check();
  id = 15;
  sub = 0;
  sel = 47U;
  e = 255;
  f();
  check();
  id = 16;
  sub = 0;
  sel = 53U;
  e = 255;
  f();
  check();
  id = 17;
  sub = 0;
  sel = 66U;
  e = 255;
  f();
  check();
  id = 18;
  sub = 0;
  sel = 85U;
  e = 255;
  f();
  check();
  id = 19;
  sub = 0;
  sel = 100U;
  e = 255;
  f();
  check();
  id = 20;
  sub = 0;
  sel = 135U;
  e = 255;
  f();
  check();
  id = 21;
  sub = 0;
  sel = 149U;
  e = 255;
  f();
  check();
  id = 22;
  sub = 0;
  sel = 164U;
  e = 255;
  f();
  check();
  id = 23;
  sub = 0;
  sel = 182U;
  e = 255;
  f();
  check();
  id = 24;
  sub = 0;
  sel = 187U;
  e = 255;
  f();
  check();
  id = 25;
  sub = 0;
  sel = 207U;
  e = 255;
  f();
  check();
  id = 26;
  sub = 0;
  sel = 231U;
  e = 255;
  f();
  check();
  id = 27;
  sub = 0;
  sel = 244U;
  e = 255;
  f();
  check();
  id = 28;
  sub = 0;
  sel = 255U;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
