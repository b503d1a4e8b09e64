/* switch over unsigned char: 2 cases (written by genswitch.py) */
unsigned char sel;
unsigned char sub, res, e;
/* The step number goes into id before check runs, and first copies it only on the first mismatch. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* There is no default, so this assignment supplies the result for each selector other than 0 and
     1. Without it res would keep the value of the previous call. */
  res = 0xEE;
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1U:
    res = 10;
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
  /* 2 is the first unmatched selector. The expected 238 is the preset 0xEE, not a value set by an
     arm. */
  id = 3;
  sel = 2U;
  e = 238;
  f();
  check();
  id = 4;
  sel = 30U;
  e = 238;
  f();
  check();
  id = 5;
  sel = 31U;
  e = 238;
  f();
  check();
  id = 6;
  sel = 44U;
  e = 238;
  f();
  check();
  id = 7;
  sel = 79U;
  e = 238;
  f();
  check();
  id = 8;
  sel = 85U;
  e = 238;
  f();
  check();
  id = 9;
  sel = 91U;
  e = 238;
  f();
  check();
  id = 10;
  sel = 105U;
  e = 238;
  f();
  check();
  id = 11;
  sel = 108U;
  e = 238;
  f();
  check();
  id = 12;
  sel = 130U;
  e = 238;
  f();
  check();
  id = 13;
  sel = 149U;
  e = 238;
  f();
  check();
  id = 14;
  sel = 158U;
  e = 238;
  f();
  check();
  id = 15;
  sel = 160U;
  e = 238;
  f();
  check();
  id = 16;
  sel = 189U;
  e = 238;
  f();
  check();
  id = 17;
  sel = 195U;
  e = 238;
  f();
  check();
  id = 18;
  sel = 198U;
  e = 238;
  f();
  check();
  id = 19;
  sel = 231U;
  e = 238;
  f();
  check();
  /* 255 must also pass both cases and leave res unchanged. */
  id = 20;
  sel = 255U;
  e = 238;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
