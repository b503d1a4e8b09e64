/* switch over int: 6 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
int sel;
/* e is the expected byte and res the stored one. The 255 used in main is the same byte as the 0xFF
   of default. */
unsigned char sub, res, e, req, firstreq;
/* first doubles as a flag: 0 means no mismatch so far, so ids begin at 1. */
unsigned int fails, first, id;
/* Leaves first and firstreq alone once they are set, while fails goes on counting. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
/* The labels lie on both sides of 256, so their high bytes differ: 255 has high byte 0 and low
   byte 255, while 256 has high byte 1 and low byte 0. */
void f_none(void) {
  /* Since 0xEE is not among the expected values, a path that skips every branch is reported
     instead of keeping an earlier result. */
  res = 0xEE;
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Repeats the cases of f_none under a request. A change to a label or result has to be made in all
   seven functions and in main, because they share one expected value. */
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* The labels 254 to 257 are consecutive, while 250 and 300 stand apart, so the search must tell
   near neighbours from gaps. */
void f_search(void) {
  res = 0xEE;
#pragma switch search
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Between 257 and 300 there are 42 values without a case, and they must all end in default. */
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Takes its selector from sel and leaves its result in res like its siblings, so run can check it
   in the same way. */
void f_speed(void) {
  res = 0xEE;
#pragma switch speed
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_space(void) {
  res = 0xEE;
#pragma switch space
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Runs last in run, so a mismatch seen here sets firstreq to 7 only if the earlier variants and
   selectors all passed. */
void f_time(void) {
  res = 0xEE;
#pragma switch time
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* The order is call, then req, then check. If req were set after check, a failure would be
   recorded under the previous request. */
void run(void) {
  f_none();
  req = 1;
  check();
  f_simple();
  req = 2;
  check();
  f_search();
  req = 3;
  check();
  f_direct();
  req = 4;
  check();
  f_speed();
  req = 5;
  check();
  f_space();
  req = 6;
  check();
  f_time();
  req = 7;
  check();
}
/* Steps through 33 selectors in ascending order, from the smallest 16-bit int to the largest. */
void main(void) {
  id = 1;
  /* Written as a subtraction because 32768 does not fit in a 16-bit int, so -32768 would be an
     expression of a wider type. */
  sel = (-32767 - 1);
  e = 255;
  run();
  id = 2;
  sel = -31244;
  e = 255;
  run();
  id = 3;
  sel = -29723;
  e = 255;
  run();
  id = 4;
  sel = -25911;
  e = 255;
  run();
  id = 5;
  sel = -25597;
  e = 255;
  run();
  id = 6;
  sel = -22070;
  e = 255;
  run();
  id = 7;
  sel = -16655;
  e = 255;
  run();
  id = 8;
  sel = -15217;
  e = 255;
  run();
  id = 9;
  sel = -14600;
  e = 255;
  run();
  /* -1 is 0xFFFF in 16 bits and has the same low byte as 255. Matching on that byte alone would
     give 17 instead of default. */
  id = 10;
  sel = -1;
  e = 255;
  run();
  /* 0 shares its low byte with 256, and the next selector, 1, shares its low byte with 257. Both
     must still reach default. */
  id = 11;
  sel = 0;
  e = 255;
  run();
  id = 12;
  sel = 1;
  e = 255;
  run();
  id = 13;
  sel = 249;
  e = 255;
  run();
  id = 14;
  sel = 250;
  e = 3;
  run();
  id = 15;
  sel = 251;
  e = 255;
  run();
  /* 251 and 253 are the ends of the gap between cases 250 and 254. */
  id = 16;
  sel = 253;
  e = 255;
  run();
  id = 17;
  sel = 254;
  e = 10;
  run();
  id = 18;
  sel = 255;
  e = 17;
  run();
  id = 19;
  sel = 256;
  e = 24;
  run();
  id = 20;
  sel = 257;
  e = 31;
  run();
  id = 21;
  sel = 258;
  e = 255;
  run();
  /* 258 and 299 are the ends of the gap before case 300, and 301 follows just after it. */
  id = 22;
  sel = 299;
  e = 255;
  run();
  id = 23;
  sel = 300;
  e = 38;
  run();
  id = 24;
  sel = 301;
  e = 255;
  run();
  /* The remaining selectors are above all labels and expect default, ending at 32767. */
  id = 25;
  sel = 1588;
  e = 255;
  run();
  id = 26;
  sel = 12810;
  e = 255;
  run();
  id = 27;
  sel = 16704;
  e = 255;
  run();
  id = 28;
  sel = 18311;
  e = 255;
  run();
  id = 29;
  sel = 23298;
  e = 255;
  run();
  id = 30;
  sel = 28255;
  e = 255;
  run();
  id = 31;
  sel = 29411;
  e = 255;
  run();
  id = 32;
  sel = 31411;
  e = 255;
  run();
  id = 33;
  sel = 32767;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 16,43,70,97,124,151,178 */
/* EXPECT message:1380@gen-OG9S = 70 */
/* EXPECT nomessage:1380@gen-OG9S = 16,43,124,151 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 97 */
