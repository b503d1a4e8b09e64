/* switch over unsigned long long: 5 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
/* OPTIONS qvgen: --ll=3 */
unsigned long long sel;
/* An f_ function stores its outcome in res, and main puts the expected one in e. Both are unsigned
   char, so the 0xFF stored by a default branch equals the 255 that main writes. */
unsigned char sub, res, e, req, firstreq;
/* A zero in first means that no mismatch has been seen yet, which is why main numbers its
   selectors from 1. */
unsigned int fails, first, id;
/* Counts each mismatch in fails but records id and req for the first one only, so a later failure
   cannot hide where the trouble began. */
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
  /* No case stores 0xEE and main never expects 238, so a switch that reaches no branch at all is
     counted as a mismatch. */
  res = 0xEE;
  switch (sel) {
  case 250ULL:
    res = 3;
    break;
  case 255ULL:
    res = 10;
    break;
  case 256ULL:
    res = 17;
    break;
  /* This is 2^32, whose low 32 bits are zero. A comparison that looked only at the low half would
     take it for 0, which belongs to default. */
  case 4294967296ULL:
    res = 24;
    break;
  /* 4294967551 is 2^32 + 255, so it shares its low 32 bits with case 255. Only the upper half
     separates result 31 from result 10. */
  case 4294967551ULL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* The labels and results must match those of f_none, because run compares all seven functions with
   the same e. */
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  case 250ULL:
    res = 3;
    break;
  case 255ULL:
    res = 10;
    break;
  case 256ULL:
    res = 17;
    break;
  case 4294967296ULL:
    res = 24;
    break;
  case 4294967551ULL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_search(void) {
  res = 0xEE;
#pragma switch search
  switch (sel) {
  case 250ULL:
    res = 3;
    break;
  case 255ULL:
    res = 10;
    break;
  case 256ULL:
    res = 17;
    break;
  case 4294967296ULL:
    res = 24;
    break;
  case 4294967551ULL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Labels 256 and 4294967296 are far apart, so this request meets a wide gap as well as the close
   pair 255 and 256. */
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 250ULL:
    res = 3;
    break;
  case 255ULL:
    res = 10;
    break;
  case 256ULL:
    res = 17;
    break;
  case 4294967296ULL:
    res = 24;
    break;
  case 4294967551ULL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_speed(void) {
  res = 0xEE;
#pragma switch speed
  switch (sel) {
  case 250ULL:
    res = 3;
    break;
  case 255ULL:
    res = 10;
    break;
  case 256ULL:
    res = 17;
    break;
  case 4294967296ULL:
    res = 24;
    break;
  case 4294967551ULL:
    res = 31;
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
  case 250ULL:
    res = 3;
    break;
  case 255ULL:
    res = 10;
    break;
  case 256ULL:
    res = 17;
    break;
  case 4294967296ULL:
    res = 24;
    break;
  case 4294967551ULL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_time(void) {
  res = 0xEE;
#pragma switch time
  switch (sel) {
  case 250ULL:
    res = 3;
    break;
  case 255ULL:
    res = 10;
    break;
  case 256ULL:
    res = 17;
    break;
  case 4294967296ULL:
    res = 24;
    break;
  case 4294967551ULL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Sends one selector through all seven functions. req is set after the call but before check, so a
   recorded firstreq names the function that has just run: 1 is f_none and 7 is f_time. */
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
/* Walks through 33 selectors. sel, e and id must all be set before run, since the functions take
   no arguments and read these globals. */
void main(void) {
  id = 1;
  sel = 0ULL;
  e = 255;
  run();
  id = 2;
  sel = 1ULL;
  e = 255;
  run();
  id = 3;
  sel = 2ULL;
  e = 255;
  run();
  id = 4;
  sel = 249ULL;
  e = 255;
  run();
  id = 5;
  sel = 250ULL;
  e = 3;
  run();
  id = 6;
  sel = 251ULL;
  e = 255;
  run();
  id = 7;
  sel = 254ULL;
  e = 255;
  run();
  /* 255 and 256 are neighbouring cases on either side of a byte boundary, with 254 and 257 around
     them expecting default. */
  id = 8;
  sel = 255ULL;
  e = 10;
  run();
  id = 9;
  sel = 256ULL;
  e = 17;
  run();
  id = 10;
  sel = 257ULL;
  e = 255;
  run();
  /* 2^32 - 1 has all low 32 bits set and lies one below a case, so it must still reach default. */
  id = 11;
  sel = 4294967295ULL;
  e = 255;
  run();
  id = 12;
  sel = 4294967296ULL;
  e = 24;
  run();
  id = 13;
  sel = 4294967297ULL;
  e = 255;
  run();
  id = 14;
  sel = 4294967550ULL;
  e = 255;
  run();
  id = 15;
  sel = 4294967551ULL;
  e = 31;
  run();
  /* 2^32 + 256 has the low half of case 256. Losing the upper half would give 17 instead of 255. */
  id = 16;
  sel = 4294967552ULL;
  e = 255;
  run();
  /* The selectors from here on lie far above the largest label, so they all expect default. */
  id = 17;
  sel = 3674591262454503975ULL;
  e = 255;
  run();
  id = 18;
  sel = 5719259300118612014ULL;
  e = 255;
  run();
  id = 19;
  sel = 6131696022548082949ULL;
  e = 255;
  run();
  id = 20;
  sel = 7824822687780672573ULL;
  e = 255;
  run();
  id = 21;
  sel = 8070573603028192603ULL;
  e = 255;
  run();
  id = 22;
  sel = 10251837978569437604ULL;
  e = 255;
  run();
  id = 23;
  sel = 10688261621508746829ULL;
  e = 255;
  run();
  id = 24;
  sel = 10943002992427309858ULL;
  e = 255;
  run();
  id = 25;
  sel = 11052625428753979273ULL;
  e = 255;
  run();
  id = 26;
  sel = 13498492599088952777ULL;
  e = 255;
  run();
  id = 27;
  sel = 15839087665197250065ULL;
  e = 255;
  run();
  id = 28;
  sel = 17211045159382086347ULL;
  e = 255;
  run();
  id = 29;
  sel = 17398658452402508990ULL;
  e = 255;
  run();
  id = 30;
  sel = 18013095310735960842ULL;
  e = 255;
  run();
  id = 31;
  sel = 18086284382622432477ULL;
  e = 255;
  run();
  id = 32;
  sel = 18395733454065740906ULL;
  e = 255;
  run();
  /* 2^64 - 1 is the largest value sel can hold and closes the range at its upper end. */
  id = 33;
  sel = 18446744073709551615ULL;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,41,65,89,113,137,161 */
/* EXPECT message:1380@gen-OG9S = 65 */
/* EXPECT nomessage:1380@gen-OG9S = 17,41,113,137 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 89 */
