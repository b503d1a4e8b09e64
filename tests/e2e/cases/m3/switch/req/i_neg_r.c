/* switch over int: 5 cases, default, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
int sel;
unsigned char sub, res, e, req, firstreq;
/* The ids passed by main begin at 1 so that 0 in first can stand for "no failure". */
unsigned int fails, first, id;
/* Keeps the earliest id and req, so the report points to the first wrong selector and variant. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
/* The labels cross zero, so bounds must be compared as signed values: -3 lies between -200 and -2
   and goes to default. */
void f_rangetable(void) {
  /* 0xEE is neither a case result nor the default result, so it shows that no branch was taken. */
  res = 0xEE;
#pragma switch rangetable
  switch (sel) {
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
  case 128:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Has the same labels and results as f_rangetable, which lets run use one expected value for both. */
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
  switch (sel) {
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
  case 128:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* -2 and -1 are adjacent but give 10 and 3, so they need separate targets. */
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
  switch (sel) {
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
  case 128:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Checks after each variant, before the next one overwrites res, with req already set to that
   variant's number. */
void run(void) {
  f_rangetable();
  req = 1;
  check();
  f_spacedrange();
  req = 2;
  check();
  f_locatedrange();
  req = 3;
  check();
}
/* Takes 32 selectors in ascending order and sets the expected byte by hand for each of them. */
void main(void) {
  id = 1;
  sel = (-32767 - 1);
  e = 255;
  run();
  id = 2;
  sel = -32173;
  e = 255;
  run();
  id = 3;
  sel = -30141;
  e = 255;
  run();
  id = 4;
  sel = -22987;
  e = 255;
  run();
  id = 5;
  sel = -15592;
  e = 255;
  run();
  id = 6;
  sel = -15405;
  e = 255;
  run();
  id = 7;
  sel = -14303;
  e = 255;
  run();
  id = 8;
  sel = -13083;
  e = 255;
  run();
  id = 9;
  sel = -8575;
  e = 255;
  run();
  id = 10;
  sel = -7129;
  e = 255;
  run();
  id = 11;
  sel = -6392;
  e = 255;
  run();
  id = 12;
  sel = -201;
  e = 255;
  run();
  id = 13;
  sel = -200;
  e = 17;
  run();
  id = 14;
  sel = -199;
  e = 255;
  run();
  /* -76 lies inside the long gap between -200 and -2, so it tests default away from the edges. */
  id = 15;
  sel = -76;
  e = 255;
  run();
  id = 16;
  sel = -3;
  e = 255;
  run();
  id = 17;
  sel = -2;
  e = 10;
  run();
  id = 18;
  sel = -1;
  e = 3;
  run();
  /* 0 and 1 fall between the labels -1 and 5, where the sign changes, and expect default. */
  id = 19;
  sel = 0;
  e = 255;
  run();
  id = 20;
  sel = 1;
  e = 255;
  run();
  id = 21;
  sel = 4;
  e = 255;
  run();
  id = 22;
  sel = 5;
  e = 24;
  run();
  id = 23;
  sel = 6;
  e = 255;
  run();
  id = 24;
  sel = 127;
  e = 255;
  run();
  id = 25;
  sel = 128;
  e = 31;
  run();
  id = 26;
  sel = 129;
  e = 255;
  run();
  /* 339 is 256 + 83 and lies above the largest label, as do the selectors after it, so they expect
     default. */
  id = 27;
  sel = 339;
  e = 255;
  run();
  id = 28;
  sel = 7784;
  e = 255;
  run();
  id = 29;
  sel = 9873;
  e = 255;
  run();
  id = 30;
  sel = 14330;
  e = 255;
  run();
  id = 31;
  sel = 15184;
  e = 255;
  run();
  id = 32;
  sel = 32767;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,41,65 */
/* EXPECT nomessage:1380@gen-OG9S = 17,41,65 */
