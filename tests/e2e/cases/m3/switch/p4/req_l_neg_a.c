/* switch over long: 5 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
long sel;
unsigned char sub, res, e, req, firstreq;
/* A value of 0 in first means no mismatch yet, which is why main numbers its steps from 1. fails,
   first and firstreq get no explicit reset; they rely on the zero that C gives to globals at
   startup. */
unsigned int fails, first, id;
/* Counts each mismatch but keeps the step and request of the earliest one only. If f_search alone
   sent -200 to its default, res would be 255 against an e of 17 in step 10, leaving fails at 1,
   first at 10 and firstreq at 3. */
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
  /* 0xEE differs from the five case results and from the 0xFF of the default, so finding it
     afterwards means that no branch ran. The store also wipes the result left by the function
     called before. */
  res = 0xEE;
  /* Results follow the order in the source, 3 plus 7 for each place, so -200 in third place gives
     3 + 2 * 7 = 17. The seven functions must keep identical labels and results, because main
     supplies a single e for them all. */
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
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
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
void f_search(void) {
  res = 0xEE;
#pragma switch search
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
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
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
void f_speed(void) {
  res = 0xEE;
#pragma switch speed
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
void f_space(void) {
  res = 0xEE;
#pragma switch space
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
void f_time(void) {
  res = 0xEE;
#pragma switch time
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
void run(void) {
  f_none();
  /* req has to be set before check, which copies it into firstreq on the first mismatch. The
     number is the position of the function in this sequence, so a reordering changes what firstreq
     means. */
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
  /* The lowest 32-bit value is built by subtraction because 2147483648 does not fit a 32-bit
     signed long, and the minus sign is applied only after the literal has its type. */
  sel = (-2147483647L - 1);
  e = 255;
  run();
  id = 2;
  sel = -2100393629L;
  e = 255;
  run();
  id = 3;
  sel = -2034564102L;
  e = 255;
  run();
  id = 4;
  sel = -1644677012L;
  e = 255;
  run();
  id = 5;
  sel = -1377904094L;
  e = 255;
  run();
  id = 6;
  sel = -1183985050L;
  e = 255;
  run();
  id = 7;
  sel = -1087499725L;
  e = 255;
  run();
  id = 8;
  sel = -744820312L;
  e = 255;
  run();
  /* From here each label is tried together with the values next to it: -201 and -199 must reach
     the default, and only -200 may give 17. This catches a comparison or range bound that is off
     by one. */
  id = 9;
  sel = -201L;
  e = 255;
  run();
  id = 10;
  sel = -200L;
  e = 17;
  run();
  id = 11;
  sel = -199L;
  e = 255;
  run();
  id = 12;
  sel = -3L;
  e = 255;
  run();
  id = 13;
  sel = -2L;
  e = 10;
  run();
  id = 14;
  sel = -1L;
  e = 3;
  run();
  id = 15;
  sel = 0L;
  e = 255;
  run();
  id = 16;
  sel = 1L;
  e = 255;
  run();
  id = 17;
  sel = 4L;
  e = 255;
  run();
  id = 18;
  sel = 5L;
  e = 24;
  run();
  id = 19;
  sel = 6L;
  e = 255;
  run();
  /* 127, 128 and 129 lie around the point where the top bit of the low byte becomes set. Label 128
     is 0x00000080, so extending its low byte as a signed char would wrongly turn it into -128. */
  id = 20;
  sel = 127L;
  e = 255;
  run();
  id = 21;
  sel = 128L;
  e = 31;
  run();
  id = 22;
  sel = 129L;
  e = 255;
  run();
  id = 23;
  sel = 11808025L;
  e = 255;
  run();
  id = 24;
  sel = 607070739L;
  e = 255;
  run();
  id = 25;
  sel = 661220909L;
  e = 255;
  run();
  id = 26;
  sel = 935884692L;
  e = 255;
  run();
  id = 27;
  sel = 937275814L;
  e = 255;
  run();
  id = 28;
  sel = 1212006033L;
  e = 255;
  run();
  id = 29;
  sel = 1288821085L;
  e = 255;
  run();
  id = 30;
  sel = 2054987706L;
  e = 255;
  run();
  id = 31;
  sel = 2097401212L;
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
/* EXPECT nomessage:1380@gen = 16,40,64,88,112,136,160 */
/* EXPECT message:1380@gen-OG9S = 64 */
/* EXPECT nomessage:1380@gen-OG9S = 16,40,112,136 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 88 */
