/* switch over int: 5 cases (written by genswitch.py) */
int sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* Later mismatches still raise fails but leave first alone. */
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* Serves as the result for unmatched values, since the switch has no default: 0xEE is 238, the e
     of each step whose sel is not a case. */
  res = 0xEE;
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
  /* -25536 is 0x9C40, which read as unsigned is 40000. It is the lowest case in signed order but
     would lie above 1000 in unsigned order. */
  case -25536:
    res = 17;
    break;
  case -1:
    res = 24;
    break;
  case 7:
    res = 31;
    break;
  }
}
void main(void) {
  id = 1;
  sel = (-32767 - 1);
  e = 238;
  f();
  check();
  id = 2;
  sel = -30975;
  e = 238;
  f();
  check();
  id = 3;
  sel = -28461;
  e = 238;
  f();
  check();
  /* One below the lowest case; steps 4 to 6 expect 238, 17, 238. */
  id = 4;
  sel = -25537;
  e = 238;
  f();
  check();
  id = 5;
  sel = -25536;
  e = 17;
  f();
  check();
  id = 6;
  sel = -25535;
  e = 238;
  f();
  check();
  id = 7;
  sel = -23122;
  e = 238;
  f();
  check();
  id = 8;
  sel = -22734;
  e = 238;
  f();
  check();
  id = 9;
  sel = -18949;
  e = 238;
  f();
  check();
  id = 10;
  sel = -17454;
  e = 238;
  f();
  check();
  id = 11;
  sel = -13311;
  e = 238;
  f();
  check();
  /* Steps 12 to 15 run through -2, -1, 0 and 1 and expect 238, 24, 3, 238, so two adjacent cases
     on either side of zero must stay distinct. */
  id = 12;
  sel = -2;
  e = 238;
  f();
  check();
  id = 13;
  sel = -1;
  e = 24;
  f();
  check();
  id = 14;
  sel = 0;
  e = 3;
  f();
  check();
  id = 15;
  sel = 1;
  e = 238;
  f();
  check();
  id = 16;
  sel = 6;
  e = 238;
  f();
  check();
  id = 17;
  sel = 7;
  e = 31;
  f();
  check();
  id = 18;
  sel = 8;
  e = 238;
  f();
  check();
  /* 999, 1000 and 1001 share the high byte 0x03, so only the low byte picks out the case. */
  id = 19;
  sel = 999;
  e = 238;
  f();
  check();
  id = 20;
  sel = 1000;
  e = 10;
  f();
  check();
  id = 21;
  sel = 1001;
  e = 238;
  f();
  check();
  id = 22;
  sel = 3627;
  e = 238;
  f();
  check();
  id = 23;
  sel = 6321;
  e = 238;
  f();
  check();
  id = 24;
  sel = 6540;
  e = 238;
  f();
  check();
  id = 25;
  sel = 9686;
  e = 238;
  f();
  check();
  id = 26;
  sel = 13646;
  e = 238;
  f();
  check();
  id = 27;
  sel = 18484;
  e = 238;
  f();
  check();
  id = 28;
  sel = 18810;
  e = 238;
  f();
  check();
  id = 29;
  sel = 30638;
  e = 238;
  f();
  check();
  id = 30;
  sel = 31443;
  e = 238;
  f();
  check();
  id = 31;
  sel = 32767;
  e = 238;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
