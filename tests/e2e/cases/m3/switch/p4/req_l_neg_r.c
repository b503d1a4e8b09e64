/* switch over long: 5 cases, default, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
long sel;
unsigned char sub, res, e, req, firstreq;
/* Step ids start at 1 so that 0 in first can stand for no failure. These globals are never cleared
   in code; C starts them at zero. */
unsigned int fails, first, id;
/* Only the first mismatch is recorded in detail. If f_spacedrange alone missed 5, step 21 would
   compare 255 with 24 and leave fails at 1, first at 21 and firstreq at 2. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_rangetable(void) {
  /* Presetting res in each function keeps a correct answer from the preceding function from hiding
     a switch that stored nothing. */
  res = 0xEE;
#pragma switch rangetable
  /* -2 and -1 are the only adjacent labels; -200, 5 and 128 stand alone. The same labels and
     results appear in all three functions, so a changed case must be changed in each of them and
     in the e values of main. */
  switch (sel) {
  case -1L:
    res = 3;
    break;
  case -2L:
    res = 10;
    break;
  case -200L:
    res = 17;
    break;
  case 5L:
    res = 24;
    break;
  case 128L:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
  switch (sel) {
  case -1L:
    res = 3;
    break;
  case -2L:
    res = 10;
    break;
  case -200L:
    res = 17;
    break;
  case 5L:
    res = 24;
    break;
  case 128L:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
  switch (sel) {
  case -1L:
    res = 3;
    break;
  case -2L:
    res = 10;
    break;
  case -200L:
    res = 17;
    break;
  case 5L:
    res = 24;
    break;
  case 128L:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Runs the three variants on one sel and one e. The request number is stored after the call and
   before check, so a failure is tied to the variant that has just run. */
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
void main(void) {
  id = 1;
  /* Written as a subtraction because the positive literal 2147483648 is out of range for a 32-bit
     long. */
  sel = (-2147483647L - 1);
  e = 255;
  run();
  id = 2;
  sel = -1949504992L;
  e = 255;
  run();
  id = 3;
  sel = -1928509438L;
  e = 255;
  run();
  id = 4;
  sel = -1786692912L;
  e = 255;
  run();
  id = 5;
  sel = -1434452457L;
  e = 255;
  run();
  id = 6;
  sel = -1376411537L;
  e = 255;
  run();
  id = 7;
  sel = -835478158L;
  e = 255;
  run();
  id = 8;
  sel = -663940816L;
  e = 255;
  run();
  id = 9;
  sel = -461378934L;
  e = 255;
  run();
  id = 10;
  sel = -311828867L;
  e = 255;
  run();
  id = 11;
  sel = -20695279L;
  e = 255;
  run();
  /* -201 lies just below the lowest label and must take the default, while -200 gives 17. A lower
     bound taken one too low would show up here. */
  id = 12;
  sel = -201L;
  e = 255;
  run();
  id = 13;
  sel = -200L;
  e = 17;
  run();
  id = 14;
  sel = -199L;
  e = 255;
  run();
  id = 15;
  sel = -3L;
  e = 255;
  run();
  id = 16;
  sel = -2L;
  e = 10;
  run();
  id = 17;
  sel = -1L;
  e = 3;
  run();
  /* 0 follows directly after the pair -2 and -1, so a range that ends one value late would give
     something other than 255. */
  id = 18;
  sel = 0L;
  e = 255;
  run();
  id = 19;
  sel = 1L;
  e = 255;
  run();
  id = 20;
  sel = 4L;
  e = 255;
  run();
  id = 21;
  sel = 5L;
  e = 24;
  run();
  id = 22;
  sel = 6L;
  e = 255;
  run();
  id = 23;
  sel = 127L;
  e = 255;
  run();
  id = 24;
  sel = 128L;
  e = 31;
  run();
  /* 129 is the first value above the highest label, the counterpart of -201 at the lower end. */
  id = 25;
  sel = 129L;
  e = 255;
  run();
  id = 26;
  sel = 457173171L;
  e = 255;
  run();
  id = 27;
  sel = 683618228L;
  e = 255;
  run();
  id = 28;
  sel = 1301703934L;
  e = 255;
  run();
  id = 29;
  sel = 1785362419L;
  e = 255;
  run();
  id = 30;
  sel = 2063514398L;
  e = 255;
  run();
  id = 31;
  sel = 2137674489L;
  e = 255;
  run();
  id = 32;
  sel = 2147483647L;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,41,65 */
/* EXPECT nomessage:1380@gen-OG9S = 17,41,65 */
