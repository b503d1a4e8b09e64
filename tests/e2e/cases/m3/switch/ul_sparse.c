/* switch over unsigned long: 5 cases (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* Relies on f having just run for the current selector; the comparison covers res alone and does
   not look at sel. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* Stays in res when nothing matches, since the switch has no default. Selector 1 therefore
     expects 238, which is 0xEE. */
  res = 0xEE;
  switch (sel) {
  case 0UL:
    res = 3;
    break;
  case 1000UL:
    res = 10;
    break;
  case 40000UL:
    res = 17;
    break;
  /* 65535 fills the low two bytes and leaves the upper two at zero, and all four have to agree for
     24. */
  case 65535UL:
    res = 24;
    break;
  case 7UL:
    res = 31;
    break;
  }
}
void main(void) {
  id = 1;
  sel = 0UL;
  e = 3;
  f();
  check();
  id = 2;
  sel = 1UL;
  e = 238;
  f();
  check();
  id = 3;
  sel = 2UL;
  e = 238;
  f();
  check();
  id = 4;
  sel = 6UL;
  e = 238;
  f();
  check();
  id = 5;
  sel = 7UL;
  e = 31;
  f();
  check();
  id = 6;
  sel = 8UL;
  e = 238;
  f();
  check();
  id = 7;
  sel = 999UL;
  e = 238;
  f();
  check();
  id = 8;
  sel = 1000UL;
  e = 10;
  f();
  check();
  id = 9;
  sel = 1001UL;
  e = 238;
  f();
  check();
  /* 39999, 40000 and 40001 share every byte but the lowest, so that byte alone separates 17 from
     the preset value. */
  id = 10;
  sel = 39999UL;
  e = 238;
  f();
  check();
  id = 11;
  sel = 40000UL;
  e = 17;
  f();
  check();
  id = 12;
  sel = 40001UL;
  e = 238;
  f();
  check();
  id = 13;
  sel = 65534UL;
  e = 238;
  f();
  check();
  id = 14;
  sel = 65535UL;
  e = 24;
  f();
  check();
  /* 65536 is 0x00010000. Its low two bytes equal those of case 0, so a comparison cut to two bytes
     would return 3 here. */
  id = 15;
  sel = 65536UL;
  e = 238;
  f();
  check();
  id = 16;
  sel = 169157059UL;
  e = 238;
  f();
  check();
  id = 17;
  sel = 203358063UL;
  e = 238;
  f();
  check();
  id = 18;
  sel = 443618459UL;
  e = 238;
  f();
  check();
  id = 19;
  sel = 955614976UL;
  e = 238;
  f();
  check();
  id = 20;
  sel = 1070592863UL;
  e = 238;
  f();
  check();
  id = 21;
  sel = 1088359642UL;
  e = 238;
  f();
  check();
  id = 22;
  sel = 1327467200UL;
  e = 238;
  f();
  check();
  id = 23;
  sel = 2211110311UL;
  e = 238;
  f();
  check();
  id = 24;
  sel = 2230081691UL;
  e = 238;
  f();
  check();
  id = 25;
  sel = 2796099083UL;
  e = 238;
  f();
  check();
  id = 26;
  sel = 2905764742UL;
  e = 238;
  f();
  check();
  id = 27;
  sel = 3210109200UL;
  e = 238;
  f();
  check();
  id = 28;
  sel = 3406654842UL;
  e = 238;
  f();
  check();
  id = 29;
  sel = 3522706248UL;
  e = 238;
  f();
  check();
  id = 30;
  sel = 3533738882UL;
  e = 238;
  f();
  check();
  id = 31;
  sel = 4226228220UL;
  e = 238;
  f();
  check();
  /* 0xFFFFFFFF matches case 65535 in the low two bytes only and must leave 238, not 24. */
  id = 32;
  sel = 4294967295UL;
  e = 238;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
