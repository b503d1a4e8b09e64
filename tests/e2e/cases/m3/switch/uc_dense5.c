/* switch over unsigned char: 5 cases, default (written by genswitch.py) */
unsigned char sel;
unsigned char sub, res, e;
/* All three start at zero as file-scope objects, and first uses 0 to mean no mismatch yet, so ids
   must start at 1. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* Case n yields 3 + 7 * n, so sel 3 gives 24. No two arms share a result, so landing in the wrong
   arm shows in res. */
void f(void) {
  /* Every path below overwrites this, so 0xEE left in res would mean that no arm ran. */
  res = 0xEE;
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1U:
    res = 10;
    break;
  case 2U:
    res = 17;
    break;
  case 3U:
    res = 24;
    break;
  case 4U:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void main(void) {
  id = 1;
  sel = 0U;
  e = 3;
  f();
  check();
  id = 2;
  sel = 1U;
  e = 10;
  f();
  check();
  id = 3;
  sel = 2U;
  e = 17;
  f();
  check();
  id = 4;
  sel = 3U;
  e = 24;
  f();
  check();
  id = 5;
  sel = 4U;
  e = 31;
  f();
  check();
  /* 5 is the first value past the last case and must reach default, whose 0xFF is the 255 held in
     e. */
  id = 6;
  sel = 5U;
  e = 255;
  f();
  check();
  id = 7;
  sel = 38U;
  e = 255;
  f();
  check();
  id = 8;
  sel = 57U;
  e = 255;
  f();
  check();
  id = 9;
  sel = 59U;
  e = 255;
  f();
  check();
  id = 10;
  sel = 67U;
  e = 255;
  f();
  check();
  id = 11;
  sel = 89U;
  e = 255;
  f();
  check();
  id = 12;
  sel = 101U;
  e = 255;
  f();
  check();
  id = 13;
  sel = 120U;
  e = 255;
  f();
  check();
  id = 14;
  sel = 127U;
  e = 255;
  f();
  check();
  id = 15;
  sel = 143U;
  e = 255;
  f();
  check();
  id = 16;
  sel = 144U;
  e = 255;
  f();
  check();
  id = 17;
  sel = 175U;
  e = 255;
  f();
  check();
  id = 18;
  sel = 200U;
  e = 255;
  f();
  check();
  id = 19;
  sel = 207U;
  e = 255;
  f();
  check();
  id = 20;
  sel = 212U;
  e = 255;
  f();
  check();
  id = 21;
  sel = 217U;
  e = 255;
  f();
  check();
  id = 22;
  sel = 227U;
  e = 255;
  f();
  check();
  /* 255 is the largest selector an unsigned char can hold. */
  id = 23;
  sel = 255U;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
