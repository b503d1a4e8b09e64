/* switch over long: 5 cases, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
long sel;
unsigned char sub, res, e, req, firstreq;
/* main gives each step a nonzero id, since check reads 0 in first as no failure so far. The
   starting zeros come from C's treatment of globals, not from code here. */
unsigned int fails, first, id;
/* Every mismatch adds to fails, while first and firstreq freeze at the earliest. If f_time alone
   missed label 7, step 16 would find 238 instead of 31 and leave fails 1, first 16 and firstreq 7. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_none(void) {
  /* With no default in the switch, this preset is the real answer for a value without a label:
     0xEE is the 238 that main expects in those steps. Changing it means changing those e values
     too. */
  res = 0xEE;
  /* The labels are far apart, and 40000 and 65535 exceed 32767, so as signed 16-bit numbers they
     would turn into -25536 and -1. The selector has to be compared as a full long. */
  switch (sel) {
  case 0L:
    res = 3;
    break;
  case 1000L:
    res = 10;
    break;
  case 40000L:
    res = 17;
    break;
  case 65535L:
    res = 24;
    break;
  /* 7 comes last in the source though it is the second smallest label, so source order and numeric
     order differ. Its result follows the source: 3 + 4 * 7 = 31. */
  case 7L:
    res = 31;
    break;
  }
}
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  case 0L:
    res = 3;
    break;
  case 1000L:
    res = 10;
    break;
  case 40000L:
    res = 17;
    break;
  case 65535L:
    res = 24;
    break;
  case 7L:
    res = 31;
    break;
  }
}
void f_search(void) {
  res = 0xEE;
#pragma switch search
  switch (sel) {
  case 0L:
    res = 3;
    break;
  case 1000L:
    res = 10;
    break;
  case 40000L:
    res = 17;
    break;
  case 65535L:
    res = 24;
    break;
  case 7L:
    res = 31;
    break;
  }
}
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 0L:
    res = 3;
    break;
  case 1000L:
    res = 10;
    break;
  case 40000L:
    res = 17;
    break;
  case 65535L:
    res = 24;
    break;
  case 7L:
    res = 31;
    break;
  }
}
void f_speed(void) {
  res = 0xEE;
#pragma switch speed
  switch (sel) {
  case 0L:
    res = 3;
    break;
  case 1000L:
    res = 10;
    break;
  case 40000L:
    res = 17;
    break;
  case 65535L:
    res = 24;
    break;
  case 7L:
    res = 31;
    break;
  }
}
void f_space(void) {
  res = 0xEE;
#pragma switch space
  switch (sel) {
  case 0L:
    res = 3;
    break;
  case 1000L:
    res = 10;
    break;
  case 40000L:
    res = 17;
    break;
  case 65535L:
    res = 24;
    break;
  case 7L:
    res = 31;
    break;
  }
}
void f_time(void) {
  res = 0xEE;
#pragma switch time
  switch (sel) {
  case 0L:
    res = 3;
    break;
  case 1000L:
    res = 10;
    break;
  case 40000L:
    res = 17;
    break;
  case 65535L:
    res = 24;
    break;
  case 7L:
    res = 31;
    break;
  }
}
/* All seven variants see the same sel and must agree on e. Each call is followed by its own
   request number and check, because the next function overwrites res. */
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
void main(void) {
  id = 1;
  /* 0x80000000 is the lowest long, and its low 16 bits are zero like those of label 0. A
     comparison that skipped the upper half would give 3 here instead of 238. */
  sel = (-2147483647L - 1);
  e = 238;
  run();
  id = 2;
  sel = -2018304649L;
  e = 238;
  run();
  id = 3;
  sel = -1537447514L;
  e = 238;
  run();
  id = 4;
  sel = -1488201340L;
  e = 238;
  run();
  id = 5;
  sel = -1302648296L;
  e = 238;
  run();
  id = 6;
  sel = -855231999L;
  e = 238;
  run();
  id = 7;
  sel = -179220517L;
  e = 238;
  run();
  id = 8;
  sel = -149874836L;
  e = 238;
  run();
  id = 9;
  sel = -99931251L;
  e = 238;
  run();
  id = 10;
  sel = -74155800L;
  e = 238;
  run();
  id = 11;
  sel = -34289429L;
  e = 238;
  run();
  /* -1 is 0xFFFFFFFF, which shares its low 16 bits with label 65535 (0x0000FFFF). Only the upper
     half tells them apart, so the result must stay 238 and not become 24. */
  id = 12;
  sel = -1L;
  e = 238;
  run();
  id = 13;
  sel = 0L;
  e = 3;
  run();
  id = 14;
  sel = 1L;
  e = 238;
  run();
  id = 15;
  sel = 6L;
  e = 238;
  run();
  id = 16;
  sel = 7L;
  e = 31;
  run();
  id = 17;
  sel = 8L;
  e = 238;
  run();
  id = 18;
  sel = 999L;
  e = 238;
  run();
  id = 19;
  sel = 1000L;
  e = 10;
  run();
  id = 20;
  sel = 1001L;
  e = 238;
  run();
  id = 21;
  sel = 39999L;
  e = 238;
  run();
  id = 22;
  sel = 40000L;
  e = 17;
  run();
  id = 23;
  sel = 40001L;
  e = 238;
  run();
  id = 24;
  sel = 65534L;
  e = 238;
  run();
  id = 25;
  sel = 65535L;
  e = 24;
  run();
  /* 65536 is 0x00010000: one above the highest label, and equal to label 0 in its low 16 bits. It
     must match neither, so a truncated compare giving 3 would be caught here. */
  id = 26;
  sel = 65536L;
  e = 238;
  run();
  id = 27;
  sel = 87058193L;
  e = 238;
  run();
  id = 28;
  sel = 770037922L;
  e = 238;
  run();
  id = 29;
  sel = 912239815L;
  e = 238;
  run();
  id = 30;
  sel = 1162606225L;
  e = 238;
  run();
  id = 31;
  sel = 1563346613L;
  e = 238;
  run();
  id = 32;
  sel = 2073715246L;
  e = 238;
  run();
  id = 33;
  sel = 2147483647L;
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
