/* switch over int: 5 cases, default (written by genswitch.py) */
int sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* Reads the res of the latest f call, so each step in main needs its own f before it. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  res = 0xEE;
  switch (sel) {
  /* In 16 bits the negative cases are 0xFFFF, 0xFFFE and 0xFF38; they share the high byte 0xFF, so
     the low byte tells them apart. */
  case -1:
    res = 3;
    break;
  case -2:
    res = 10;
    break;
  case -200:
    res = 17;
    break;
  case 5:
    res = 24;
    break;
  /* 128 is 0x0080: the top bit of its low byte is set although the int is positive. Sign-extending
     that byte alone would give -128 and miss the case. */
  case 128:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void main(void) {
  id = 1;
  sel = (-32767 - 1);
  e = 255;
  f();
  check();
  id = 2;
  sel = -32186;
  e = 255;
  f();
  check();
  id = 3;
  sel = -30705;
  e = 255;
  f();
  check();
  id = 4;
  sel = -30079;
  e = 255;
  f();
  check();
  id = 5;
  sel = -22185;
  e = 255;
  f();
  check();
  id = 6;
  sel = -21221;
  e = 255;
  f();
  check();
  id = 7;
  sel = -21100;
  e = 255;
  f();
  check();
  id = 8;
  sel = -17969;
  e = 255;
  f();
  check();
  id = 9;
  sel = -17657;
  e = 255;
  f();
  check();
  id = 10;
  sel = -17560;
  e = 255;
  f();
  check();
  id = 11;
  sel = -5971;
  e = 255;
  f();
  check();
  id = 12;
  sel = -2402;
  e = 255;
  f();
  check();
  /* Steps 13 to 15 surround -200 with -201 and -199, so only the middle one gives 17. */
  id = 13;
  sel = -201;
  e = 255;
  f();
  check();
  id = 14;
  sel = -200;
  e = 17;
  f();
  check();
  id = 15;
  sel = -199;
  e = 255;
  f();
  check();
  /* From -3 up to 0 the expected results are 255, 10, 3, 255; going from -1 to 0 turns 0xFFFF into
     0x0000, so both bytes change. */
  id = 16;
  sel = -3;
  e = 255;
  f();
  check();
  id = 17;
  sel = -2;
  e = 10;
  f();
  check();
  id = 18;
  sel = -1;
  e = 3;
  f();
  check();
  id = 19;
  sel = 0;
  e = 255;
  f();
  check();
  id = 20;
  sel = 1;
  e = 255;
  f();
  check();
  id = 21;
  sel = 4;
  e = 255;
  f();
  check();
  id = 22;
  sel = 5;
  e = 24;
  f();
  check();
  id = 23;
  sel = 6;
  e = 255;
  f();
  check();
  id = 24;
  sel = 127;
  e = 255;
  f();
  check();
  id = 25;
  sel = 128;
  e = 31;
  f();
  check();
  id = 26;
  sel = 129;
  e = 255;
  f();
  check();
  id = 27;
  sel = 13997;
  e = 255;
  f();
  check();
  id = 28;
  sel = 20708;
  e = 255;
  f();
  check();
  id = 29;
  sel = 22616;
  e = 255;
  f();
  check();
  id = 30;
  sel = 26217;
  e = 255;
  f();
  check();
  id = 31;
  sel = 32134;
  e = 255;
  f();
  check();
  id = 32;
  sel = 32767;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
