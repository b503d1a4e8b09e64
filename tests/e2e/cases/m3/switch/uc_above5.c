/* switch over unsigned char: 5 cases (written by genswitch.py) */
unsigned char sel;
unsigned char sub, res, e;
/* first stays 0 until a check fails, which is why the ids in main() begin at 1. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* Holds on to the id of the earliest failing step; later ones only raise fails. */
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* There is no default, so this value is what an unmatched selector must leave behind: sel = 15
     ends with 0xEE, the 238 in main(). */
  res = 0xEE;
  /* The five labels are consecutive, 10 to 14, and start above zero, so selectors on both sides of
     the block must miss. */
  switch (sel) {
  case 10U:
    res = 3;
    break;
  case 11U:
    res = 10;
    break;
  case 12U:
    res = 17;
    break;
  case 13U:
    res = 24;
    break;
  case 14U:
    res = 31;
    break;
  }
}
/* Each step sets sel before f() and calls check() after it, because res is overwritten by the next
   step. */
void main(void) {
  id = 1;
  sel = 0U;
  e = 238;
  f();
  check();
  id = 2;
  sel = 1U;
  e = 238;
  f();
  check();
  id = 3;
  sel = 2U;
  e = 238;
  f();
  check();
  id = 4;
  /* One below the lowest label: 9 - 10 kept in an unsigned char is 255, so a lookup using that
     offset must still treat it as out of range. */
  sel = 9U;
  e = 238;
  f();
  check();
  id = 5;
  sel = 10U;
  e = 3;
  f();
  check();
  id = 6;
  sel = 11U;
  e = 10;
  f();
  check();
  id = 7;
  sel = 12U;
  e = 17;
  f();
  check();
  id = 8;
  sel = 13U;
  e = 24;
  f();
  check();
  id = 9;
  sel = 14U;
  e = 31;
  f();
  check();
  id = 10;
  sel = 15U;
  e = 238;
  f();
  check();
  id = 11;
  sel = 25U;
  e = 238;
  f();
  check();
  id = 12;
  sel = 33U;
  e = 238;
  f();
  check();
  id = 13;
  sel = 36U;
  e = 238;
  f();
  check();
  id = 14;
  sel = 53U;
  e = 238;
  f();
  check();
  id = 15;
  sel = 88U;
  e = 238;
  f();
  check();
  id = 16;
  sel = 95U;
  e = 238;
  f();
  check();
  id = 17;
  sel = 116U;
  e = 238;
  f();
  check();
  id = 18;
  sel = 152U;
  e = 238;
  f();
  check();
  id = 19;
  sel = 158U;
  e = 238;
  f();
  check();
  id = 20;
  sel = 164U;
  e = 238;
  f();
  check();
  id = 21;
  sel = 172U;
  e = 238;
  f();
  check();
  id = 22;
  sel = 181U;
  e = 238;
  f();
  check();
  id = 23;
  sel = 208U;
  e = 238;
  f();
  check();
  id = 24;
  sel = 209U;
  e = 238;
  f();
  check();
  id = 25;
  sel = 233U;
  e = 238;
  f();
  check();
  id = 26;
  /* The largest unsigned char value closes the test and must leave res untouched. */
  sel = 255U;
  e = 238;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
