/* switch over signed char: 5 cases, default (written by genswitch.py) */
signed char sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* Counts each mismatch but keeps the id of the earliest one, because first is written only while
   it is 0; ids therefore have to start at 1. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* Neither a case nor the default stores 0xEE, so finding 238 in res means that no branch of the
     switch ran. */
  res = 0xEE;
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1:
    res = 10;
    break;
  case 2:
    res = 17;
    break;
  case 3:
    res = 24;
    break;
  case 4:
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
  sel = -90;
  e = 255;
  f();
  check();
  id = 3;
  sel = -54;
  e = 255;
  f();
  check();
  id = 4;
  sel = -44;
  e = 255;
  f();
  check();
  id = 5;
  sel = -42;
  e = 255;
  f();
  check();
  id = 6;
  sel = -17;
  e = 255;
  f();
  check();
  /* -1 has the bit pattern 0xFF and lies just below case 0; read as signed or unsigned it is
     outside 0 to 4 and must reach the default. */
  id = 7;
  sel = -1;
  e = 255;
  f();
  check();
  id = 8;
  sel = 0;
  e = 3;
  f();
  check();
  id = 9;
  sel = 1;
  e = 10;
  f();
  check();
  id = 10;
  sel = 2;
  e = 17;
  f();
  check();
  id = 11;
  sel = 3;
  e = 24;
  f();
  check();
  id = 12;
  sel = 4;
  e = 31;
  f();
  check();
  /* The first value past the dense run 0 to 4, so an upper bound that is one too high fails here. */
  id = 13;
  sel = 5;
  e = 255;
  f();
  check();
  id = 14;
  sel = 28;
  e = 255;
  f();
  check();
  id = 15;
  sel = 31;
  e = 255;
  f();
  check();
  id = 16;
  sel = 72;
  e = 255;
  f();
  check();
  id = 17;
  sel = 75;
  e = 255;
  f();
  check();
  id = 18;
  sel = 77;
  e = 255;
  f();
  check();
  id = 19;
  sel = 82;
  e = 255;
  f();
  check();
  id = 20;
  sel = 99;
  e = 255;
  f();
  check();
  id = 21;
  sel = 104;
  e = 255;
  f();
  check();
  id = 22;
  sel = 108;
  e = 255;
  f();
  check();
  id = 23;
  sel = 109;
  e = 255;
  f();
  check();
  id = 24;
  sel = 124;
  e = 255;
  f();
  check();
  id = 25;
  sel = 127;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
