/* switch over long: 6 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
long sel;
/* res is what the switch under test produced and e what it should produce; req tells which of the
   seven requests produced it. */
unsigned char sub, res, e, req, firstreq;
unsigned int fails, first, id;
/* Compares after a single switch has run. The id and req of the first mismatch are kept together,
   so a failure can be traced to one sel value and one request. */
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
  /* With a default present this 0xEE should never survive the switch; if it does, neither a case
     nor the default was executed. */
  res = 0xEE;
  switch (sel) {
  case 250L:
    res = 3;
    break;
  case 254L:
    res = 10;
    break;
  case 255L:
    res = 17;
    break;
  /* 255 is 0x00FF and 256 is 0x0100, so the run 254 to 257 crosses a byte boundary and needs more
     than the low byte to be told apart. */
  case 256L:
    res = 24;
    break;
  case 257L:
    res = 31;
    break;
  case 300L:
    res = 38;
    break;
  /* Takes the gaps 251 to 253 and 258 to 299 as well as values outside 250 to 300; main expects
     255 for them. */
  default:
    res = 0xFF;
    break;
  }
}
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  case 250L:
    res = 3;
    break;
  case 254L:
    res = 10;
    break;
  case 255L:
    res = 17;
    break;
  case 256L:
    res = 24;
    break;
  case 257L:
    res = 31;
    break;
  case 300L:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_search(void) {
  /* Resets what f_simple left behind, so an arm that is not reached cannot pass on an earlier
     result. */
  res = 0xEE;
#pragma switch search
  switch (sel) {
  case 250L:
    res = 3;
    break;
  case 254L:
    res = 10;
    break;
  case 255L:
    res = 17;
    break;
  case 256L:
    res = 24;
    break;
  case 257L:
    res = 31;
    break;
  case 300L:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Labels and results must stay equal to those in the other six functions, because run checks them
   all against one e. */
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 250L:
    res = 3;
    break;
  case 254L:
    res = 10;
    break;
  case 255L:
    res = 17;
    break;
  case 256L:
    res = 24;
    break;
  case 257L:
    res = 31;
    break;
  case 300L:
    res = 38;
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
  case 250L:
    res = 3;
    break;
  case 254L:
    res = 10;
    break;
  case 255L:
    res = 17;
    break;
  case 256L:
    /* The results rise by 7 per case, from 3 to 38, and differ from 0xEE and 0xFF, so landing in a
       neighbouring arm shows up as a mismatch. */
    res = 24;
    break;
  case 257L:
    res = 31;
    break;
  case 300L:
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
  case 250L:
    res = 3;
    break;
  case 254L:
    res = 10;
    break;
  case 255L:
    res = 17;
    break;
  case 256L:
    res = 24;
    break;
  case 257L:
    res = 31;
    break;
  case 300L:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Runs last, as request 7, and still sees the same sel, since none of the functions writes to it. */
void f_time(void) {
  res = 0xEE;
#pragma switch time
  switch (sel) {
  case 250L:
    res = 3;
    break;
  case 254L:
    res = 10;
    break;
  case 255L:
    res = 17;
    break;
  case 256L:
    res = 24;
    break;
  case 257L:
    res = 31;
    break;
  case 300L:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Puts one sel through the seven switches. The order fixes the request numbers, so moving a call
   without its req would make firstreq name the wrong switch. */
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
  /* Lowest 32-bit long; 2147483648L does not fit in long, so the value is built by subtraction. */
  sel = (-2147483647L - 1);
  e = 255;
  run();
  id = 2;
  sel = -2140416194L;
  e = 255;
  run();
  id = 3;
  sel = -867058132L;
  e = 255;
  run();
  id = 4;
  sel = -608222197L;
  e = 255;
  run();
  id = 5;
  sel = -518197319L;
  e = 255;
  run();
  id = 6;
  sel = -115081638L;
  e = 255;
  run();
  id = 7;
  sel = -46099044L;
  e = 255;
  run();
  id = 8;
  /* All bits are set, so the low byte equals that of 255; a match on that byte alone would give 17
     instead of 255. */
  sel = -1L;
  e = 255;
  run();
  id = 9;
  /* 0 and 1 share their low bytes with 256 and 257, so dropping the upper bytes would give 24 and
     31 here. */
  sel = 0L;
  e = 255;
  run();
  id = 10;
  sel = 1L;
  e = 255;
  run();
  id = 11;
  sel = 249L;
  e = 255;
  run();
  id = 12;
  sel = 250L;
  e = 3;
  run();
  id = 13;
  /* 251 and 253 are the two ends of the gap between the cases 250 and 254. */
  sel = 251L;
  e = 255;
  run();
  id = 14;
  sel = 253L;
  e = 255;
  run();
  id = 15;
  sel = 254L;
  e = 10;
  run();
  id = 16;
  sel = 255L;
  e = 17;
  run();
  id = 17;
  sel = 256L;
  e = 24;
  run();
  id = 18;
  sel = 257L;
  e = 31;
  run();
  id = 19;
  sel = 258L;
  e = 255;
  run();
  id = 20;
  sel = 299L;
  e = 255;
  run();
  id = 21;
  sel = 300L;
  e = 38;
  run();
  id = 22;
  sel = 301L;
  e = 255;
  run();
  id = 23;
  /* From here on the upper 16 bits are not zero, so the default must be taken whatever the low
     word holds. */
  sel = 52313602L;
  e = 255;
  run();
  id = 24;
  sel = 177276109L;
  e = 255;
  run();
  id = 25;
  sel = 427188552L;
  e = 255;
  run();
  id = 26;
  sel = 475868336L;
  e = 255;
  run();
  id = 27;
  sel = 723183394L;
  e = 255;
  run();
  id = 28;
  sel = 904068080L;
  e = 255;
  run();
  id = 29;
  sel = 921517892L;
  e = 255;
  run();
  id = 30;
  sel = 1498568282L;
  e = 255;
  run();
  id = 31;
  sel = 1856211941L;
  e = 255;
  run();
  id = 32;
  sel = 2071627668L;
  e = 255;
  run();
  id = 33;
  sel = 2147483647L;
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
