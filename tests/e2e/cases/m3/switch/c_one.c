/* switch over signed char: 1 cases, default (written by genswitch.py) */
signed char sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* The earliest failure wins: if steps 11 and 13 were both wrong, fails would end at 2 and
       first would stay 11. */
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* Wipes the result of the previous call, so a switch that takes no branch cannot pass on a stale
     255. */
  res = 0xEE;
  switch (sel) {
  case 5:
    res = 3;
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
  sel = -127;
  e = 255;
  f();
  check();
  id = 3;
  sel = -99;
  e = 255;
  f();
  check();
  id = 4;
  sel = -85;
  e = 255;
  f();
  check();
  id = 5;
  sel = -68;
  e = 255;
  f();
  check();
  id = 6;
  sel = -55;
  e = 255;
  f();
  check();
  id = 7;
  sel = -46;
  e = 255;
  f();
  check();
  id = 8;
  sel = -1;
  e = 255;
  f();
  check();
  id = 9;
  sel = 0;
  e = 255;
  f();
  check();
  id = 10;
  sel = 1;
  e = 255;
  f();
  check();
  /* Steps 11 to 13 go through 4, 5 and 6, so the single equality is tried with both neighbours of
     the case; the expected results are 255, 3, 255. */
  id = 11;
  sel = 4;
  e = 255;
  f();
  check();
  id = 12;
  sel = 5;
  e = 3;
  f();
  check();
  id = 13;
  sel = 6;
  e = 255;
  f();
  check();
  id = 14;
  sel = 10;
  e = 255;
  f();
  check();
  id = 15;
  sel = 14;
  e = 255;
  f();
  check();
  id = 16;
  sel = 47;
  e = 255;
  f();
  check();
  id = 17;
  sel = 58;
  e = 255;
  f();
  check();
  id = 18;
  sel = 84;
  e = 255;
  f();
  check();
  id = 19;
  sel = 106;
  e = 255;
  f();
  check();
  id = 20;
  sel = 118;
  e = 255;
  f();
  check();
  id = 21;
  sel = 127;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
