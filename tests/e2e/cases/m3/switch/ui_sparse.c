/* switch over unsigned int: 5 cases (written by genswitch.py) */
unsigned int sel;
unsigned char sub, res, e;
/* Being zero at the start is part of the result: if no step mismatches, fails and first are never
   written. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* With no default, a selector outside the five cases leaves this in res, and main expects it as
     238. */
  res = 0xEE;
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1000U:
    res = 10;
    break;
  case 40000U:
    res = 17;
    break;
  case 65535U:
    res = 24;
    break;
  /* Listed last but second smallest in value, so its result 31 does not follow numeric order. */
  case 7U:
    res = 31;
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
  e = 238;
  f();
  check();
  id = 3;
  sel = 2U;
  e = 238;
  f();
  check();
  id = 4;
  sel = 6U;
  e = 238;
  f();
  check();
  id = 5;
  sel = 7U;
  e = 31;
  f();
  check();
  id = 6;
  sel = 8U;
  e = 238;
  f();
  check();
  /* 999, 1000 and 1001 are 0x03E7, 0x03E8 and 0x03E9, which share a high byte, so the low byte
     decides. */
  id = 7;
  sel = 999U;
  e = 238;
  f();
  check();
  id = 8;
  sel = 1000U;
  e = 10;
  f();
  check();
  id = 9;
  sel = 1001U;
  e = 238;
  f();
  check();
  id = 10;
  sel = 8322U;
  e = 238;
  f();
  check();
  id = 11;
  sel = 14701U;
  e = 238;
  f();
  check();
  id = 12;
  sel = 16209U;
  e = 238;
  f();
  check();
  id = 13;
  sel = 17422U;
  e = 238;
  f();
  check();
  id = 14;
  sel = 18485U;
  e = 238;
  f();
  check();
  id = 15;
  sel = 20861U;
  e = 238;
  f();
  check();
  id = 16;
  sel = 22323U;
  e = 238;
  f();
  check();
  id = 17;
  sel = 27490U;
  e = 238;
  f();
  check();
  id = 18;
  sel = 32940U;
  e = 238;
  f();
  check();
  id = 19;
  sel = 33001U;
  e = 238;
  f();
  check();
  id = 20;
  sel = 35718U;
  e = 238;
  f();
  check();
  /* 39999 to 40001 lie above 32767, where a signed two-byte reading would be negative. Only 40000
     may give 17. */
  id = 21;
  sel = 39999U;
  e = 238;
  f();
  check();
  id = 22;
  sel = 40000U;
  e = 17;
  f();
  check();
  id = 23;
  sel = 40001U;
  e = 238;
  f();
  check();
  id = 24;
  sel = 43954U;
  e = 238;
  f();
  check();
  id = 25;
  sel = 50182U;
  e = 238;
  f();
  check();
  id = 26;
  sel = 55126U;
  e = 238;
  f();
  check();
  id = 27;
  sel = 62080U;
  e = 238;
  f();
  check();
  id = 28;
  sel = 63873U;
  e = 238;
  f();
  check();
  /* 65534 is one below the top case and must leave res at 238, while 65535 in the next step gives
     24. */
  id = 29;
  sel = 65534U;
  e = 238;
  f();
  check();
  id = 30;
  sel = 65535U;
  e = 24;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
