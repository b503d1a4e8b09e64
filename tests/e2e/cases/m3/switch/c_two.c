/* switch over signed char: 2 cases (written by genswitch.py) */
signed char sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* A value of 0 stands for no failure yet, which works because main numbers its steps from 1. */
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* Without a default this preset is the answer for each sel other than 0 and 1; it also wipes the
     result of the step before. */
  res = 0xEE;
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1:
    res = 10;
    break;
  }
}
void main(void) {
  id = 1;
  sel = (-127 - 1);
  e = 238;
  f();
  check();
  id = 2;
  sel = -117;
  e = 238;
  f();
  check();
  id = 3;
  sel = -72;
  e = 238;
  f();
  check();
  id = 4;
  sel = -62;
  e = 238;
  f();
  check();
  id = 5;
  sel = -53;
  e = 238;
  f();
  check();
  id = 6;
  sel = -50;
  e = 238;
  f();
  check();
  id = 7;
  sel = -40;
  e = 238;
  f();
  check();
  id = 8;
  sel = -36;
  e = 238;
  f();
  check();
  /* From -1 to 2 the expected results run 238, 3, 10, 238, which covers both cases and the value
     next to each end. */
  id = 9;
  sel = -1;
  e = 238;
  f();
  check();
  id = 10;
  sel = 0;
  e = 3;
  f();
  check();
  id = 11;
  sel = 1;
  e = 10;
  f();
  check();
  id = 12;
  sel = 2;
  e = 238;
  f();
  check();
  id = 13;
  sel = 8;
  e = 238;
  f();
  check();
  id = 14;
  sel = 38;
  e = 238;
  f();
  check();
  id = 15;
  sel = 60;
  e = 238;
  f();
  check();
  id = 16;
  sel = 64;
  e = 238;
  f();
  check();
  id = 17;
  sel = 80;
  e = 238;
  f();
  check();
  id = 18;
  sel = 103;
  e = 238;
  f();
  check();
  id = 19;
  sel = 108;
  e = 238;
  f();
  check();
  id = 20;
  sel = 109;
  e = 238;
  f();
  check();
  id = 21;
  sel = 111;
  e = 238;
  f();
  check();
  /* The largest signed char; together with -128 in the first step, both ends of the type's range
     are tried. */
  id = 22;
  sel = 127;
  e = 238;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
