/* switch over int: 5 cases, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
int sel;
unsigned char sub, res, e, req, firstreq;
/* ids start at 1, which leaves 0 in first free to mean that nothing has failed. */
unsigned int fails, first, id;
/* Stores the location of the first mismatch only, whereas fails counts them all. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
/* There is no default branch, so a selector without a case must pass the switch and leave res as
   it was set before it. */
void f_none(void) {
  /* Here 0xEE is also the expected result for unmatched selectors: main writes it as 238. Changing
     it means changing those values of e too. */
  res = 0xEE;
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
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
/* Must stay free of a default branch like the other variants, or the unmatched selectors would no
   longer give 238. */
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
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
/* The labels are listed out of order. Sorted as signed values they are -25536, -1, 0, 7 and 1000. */
void f_search(void) {
  res = 0xEE;
#pragma switch search
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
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
/* The labels span from -25536 to 1000, which is 26537 values for only five cases. */
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
  /* -25536 is 0x9C40 in 16 bits, or 40000 when read as unsigned, so signed and unsigned ordering
     put it at opposite ends of the labels. */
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
void f_speed(void) {
  res = 0xEE;
#pragma switch speed
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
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
/* For sel = 7 this stores 31, and for sel = 8 it stores nothing, so the preset 238 survives. */
void f_space(void) {
  res = 0xEE;
#pragma switch space
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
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
void f_time(void) {
  res = 0xEE;
#pragma switch time
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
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
/* Each function presets res itself, so an unmatched selector cannot inherit the result of the
   variant before it. req is set before check to name the variant. */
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
/* Tries 31 selectors. Five of them match a case and the other 26 expect the preset 238. */
void main(void) {
  id = 1;
  sel = (-32767 - 1);
  e = 238;
  run();
  /* -25537, -25536 and -25535 test the lowest label and its two neighbours, and only the middle
     one gives 17. */
  id = 2;
  sel = -25537;
  e = 238;
  run();
  id = 3;
  sel = -25536;
  e = 17;
  run();
  id = 4;
  sel = -25535;
  e = 238;
  run();
  id = 5;
  sel = -23439;
  e = 238;
  run();
  id = 6;
  sel = -13795;
  e = 238;
  run();
  id = 7;
  sel = -12830;
  e = 238;
  run();
  id = 8;
  sel = -11411;
  e = 238;
  run();
  id = 9;
  sel = -9512;
  e = 238;
  run();
  id = 10;
  sel = -7232;
  e = 238;
  run();
  id = 11;
  sel = -2;
  e = 238;
  run();
  /* -1 and 0 are adjacent cases on either side of the sign change, with results 24 and 3. */
  id = 12;
  sel = -1;
  e = 24;
  run();
  id = 13;
  sel = 0;
  e = 3;
  run();
  id = 14;
  sel = 1;
  e = 238;
  run();
  id = 15;
  sel = 6;
  e = 238;
  run();
  id = 16;
  sel = 7;
  e = 31;
  run();
  id = 17;
  sel = 8;
  e = 238;
  run();
  /* 999 and 1001 enclose the highest label, 1000, and leave the preset in place. */
  id = 18;
  sel = 999;
  e = 238;
  run();
  id = 19;
  sel = 1000;
  e = 10;
  run();
  id = 20;
  sel = 1001;
  e = 238;
  run();
  /* The selectors from here to 32767 are above all labels, so res must come back unchanged. */
  id = 21;
  sel = 2033;
  e = 238;
  run();
  id = 22;
  sel = 3495;
  e = 238;
  run();
  id = 23;
  sel = 14988;
  e = 238;
  run();
  id = 24;
  sel = 15843;
  e = 238;
  run();
  id = 25;
  sel = 22166;
  e = 238;
  run();
  id = 26;
  sel = 24997;
  e = 238;
  run();
  id = 27;
  sel = 25678;
  e = 238;
  run();
  id = 28;
  sel = 29200;
  e = 238;
  run();
  id = 29;
  sel = 31515;
  e = 238;
  run();
  id = 30;
  sel = 31954;
  e = 238;
  run();
  id = 31;
  sel = 32767;
  e = 238;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 16,37,58,79,100,121,142 */
/* EXPECT message:1380@gen-OG9S = 58 */
/* EXPECT nomessage:1380@gen-OG9S = 16,37,100,121 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 79 */
