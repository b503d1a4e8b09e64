/* switch over unsigned long: 5 cases, default, under the requests jumptable (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e, req, firstreq;
/* Counting starts at zero, and first remains 0 as long as every check passes, since no step has id
   0. */
unsigned int fails, first, id;
/* Records a mismatch without stopping, so the remaining steps still run and add to fails. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_jumptable(void) {
  /* Gives each step a known start; since the default writes 0xFF, 0xEE is left only if no branch
     was taken. */
  res = 0xEE;
#pragma switch jumptable
  /* 4294967295, 4294967294 and 4294967096 are the 32-bit patterns of -1, -2 and -200. As unsigned
     labels they lie at the top, far above 5 and 128, although they come first in the source. */
  switch (sel) {
  case 4294967295UL:
    res = 3;
    break;
  case 4294967294UL:
    res = 10;
    break;
  case 4294967096UL:
    res = 17;
    break;
  case 5UL:
    res = 24;
    break;
  case 128UL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void run(void) {
  f_jumptable();
  /* Set ahead of check() so that a mismatch stores 1 in firstreq, distinct from the 0 that means
     none. */
  req = 1;
  check();
}
void main(void) {
  id = 1;
  sel = 0UL;
  e = 255;
  run();
  id = 2;
  sel = 1UL;
  e = 255;
  run();
  id = 3;
  sel = 2UL;
  e = 255;
  run();
  id = 4;
  sel = 4UL;
  e = 255;
  run();
  id = 5;
  sel = 5UL;
  e = 24;
  run();
  id = 6;
  sel = 6UL;
  e = 255;
  run();
  id = 7;
  sel = 127UL;
  e = 255;
  run();
  id = 8;
  sel = 128UL;
  e = 31;
  run();
  id = 9;
  sel = 129UL;
  e = 255;
  run();
  id = 10;
  /* The values from here up to 4099893472 all fall in the huge gap between 128 and 4294967096 and
     expect the default. */
  sel = 582785004UL;
  e = 255;
  run();
  id = 11;
  sel = 687264565UL;
  e = 255;
  run();
  id = 12;
  sel = 1422746622UL;
  e = 255;
  run();
  id = 13;
  sel = 1536603448UL;
  e = 255;
  run();
  id = 14;
  sel = 1861836807UL;
  e = 255;
  run();
  id = 15;
  sel = 2435851752UL;
  e = 255;
  run();
  id = 16;
  sel = 2592894870UL;
  e = 255;
  run();
  id = 17;
  sel = 3106498117UL;
  e = 255;
  run();
  id = 18;
  sel = 3261913567UL;
  e = 255;
  run();
  id = 19;
  sel = 3526817510UL;
  e = 255;
  run();
  id = 20;
  sel = 3589096621UL;
  e = 255;
  run();
  id = 21;
  sel = 3663598341UL;
  e = 255;
  run();
  id = 22;
  sel = 3868340756UL;
  e = 255;
  run();
  id = 23;
  sel = 4003237422UL;
  e = 255;
  run();
  id = 24;
  sel = 4069281730UL;
  e = 255;
  run();
  id = 25;
  sel = 4099893472UL;
  e = 255;
  run();
  id = 26;
  sel = 4294967095UL;
  e = 255;
  run();
  id = 27;
  /* 4294967096 is 0xFFFFFF38; the steps one below and one above differ only in the low bits and
     must give 255. */
  sel = 4294967096UL;
  e = 17;
  run();
  id = 28;
  sel = 4294967097UL;
  e = 255;
  run();
  id = 29;
  sel = 4294967293UL;
  e = 255;
  run();
  id = 30;
  sel = 4294967294UL;
  e = 10;
  run();
  id = 31;
  sel = 4294967295UL;
  e = 3;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
