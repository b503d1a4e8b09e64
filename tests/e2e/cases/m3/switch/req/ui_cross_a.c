/* switch over unsigned int: 6 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
unsigned int sel;
/* firstreq is meaningful only once first is nonzero, as check writes the two together. */
unsigned char sub, res, e, req, firstreq;
unsigned int fails, first, id;
/* Called after every switch, so one sel can raise fails by up to seven; the first mismatch alone
   fixes id and request. */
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
  /* A marker that neither the cases nor the default store; finding it after the switch means no
     arm ran. */
  res = 0xEE;
  switch (sel) {
  case 250U:
    res = 3;
    break;
  case 254U:
    res = 10;
    break;
  case 255U:
    res = 17;
    break;
  /* From here the labels need a second byte: 256 is 0x0100 and 257 is 0x0101, while 250 to 255 fit
     in one. */
  case 256U:
    res = 24;
    break;
  case 257U:
    res = 31;
    break;
  case 300U:
    res = 38;
    break;
  /* Also catches values between the labels, such as 251 and 299, not just those below 250 or above
     300. */
  default:
    res = 0xFF;
    break;
  }
}
/* Identical to f_none apart from the request, so for one sel both must store the same res. */
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  case 250U:
    res = 3;
    break;
  case 254U:
    res = 10;
    break;
  case 255U:
    res = 17;
    break;
  case 256U:
    res = 24;
    break;
  case 257U:
    res = 31;
    break;
  case 300U:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_search(void) {
  /* Discards the answer of f_simple; otherwise a switch that stored nothing would seem correct. */
  res = 0xEE;
#pragma switch search
  switch (sel) {
  case 250U:
    res = 3;
    break;
  case 254U:
    res = 10;
    break;
  case 255U:
    res = 17;
    break;
  case 256U:
    res = 24;
    break;
  case 257U:
    res = 31;
    break;
  case 300U:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* The seven functions share one label table, and the expected values in main are written for it;
   an edit to one arm has to be made in all of them. */
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 250U:
    res = 3;
    break;
  case 254U:
    res = 10;
    break;
  case 255U:
    res = 17;
    break;
  case 256U:
    res = 24;
    break;
  case 257U:
    res = 31;
    break;
  case 300U:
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
  case 250U:
    res = 3;
    break;
  case 254U:
    res = 10;
    break;
  case 255U:
    res = 17;
    /* Each case has its own result, 7 above the one before, so a dispatch that is off by one entry
       gives a wrong value: 24 for sel 255 instead of 17. */
    break;
  case 256U:
    res = 24;
    break;
  case 257U:
    res = 31;
    break;
  case 300U:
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
  case 250U:
    res = 3;
    break;
  case 254U:
    res = 10;
    break;
  case 255U:
    res = 17;
    break;
  case 256U:
    res = 24;
    break;
  case 257U:
    res = 31;
    break;
  case 300U:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Depends on sel alone, like the other six, so the order of the calls in run affects only the
   numbering. */
void f_time(void) {
  res = 0xEE;
#pragma switch time
  switch (sel) {
  case 250U:
    res = 3;
    break;
  case 254U:
    res = 10;
    break;
  case 255U:
    res = 17;
    break;
  case 256U:
    res = 24;
    break;
  case 257U:
    res = 31;
    break;
  case 300U:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Pairs each call with its number and checks at once, because the next switch overwrites res. */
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
  /* The range of sel starts at 0, so there are no negative probes; 0, 1 and 2 share low bytes with
     256, 257 and 258. */
  sel = 0U;
  e = 255;
  run();
  id = 2;
  sel = 1U;
  e = 255;
  run();
  id = 3;
  sel = 2U;
  e = 255;
  run();
  id = 4;
  /* One below the lowest case; with 250 and 251 it checks both sides of that label: 255, 3, 255. */
  sel = 249U;
  e = 255;
  run();
  id = 5;
  sel = 250U;
  e = 3;
  run();
  id = 6;
  sel = 251U;
  e = 255;
  run();
  id = 7;
  sel = 253U;
  e = 255;
  run();
  id = 8;
  sel = 254U;
  e = 10;
  run();
  id = 9;
  /* Here e is 17 because 255 has a case of its own; elsewhere in main an e of 255 is the default's
     0xFF. */
  sel = 255U;
  e = 17;
  run();
  id = 10;
  sel = 256U;
  e = 24;
  run();
  id = 11;
  sel = 257U;
  e = 31;
  run();
  id = 12;
  sel = 258U;
  e = 255;
  run();
  id = 13;
  sel = 299U;
  e = 255;
  run();
  id = 14;
  /* Top case, bracketed by 299 and 301, which both take the default. */
  sel = 300U;
  e = 38;
  run();
  id = 15;
  sel = 301U;
  e = 255;
  run();
  id = 16;
  sel = 1129U;
  e = 255;
  run();
  id = 17;
  sel = 1477U;
  e = 255;
  run();
  id = 18;
  sel = 8101U;
  e = 255;
  run();
  id = 19;
  sel = 12670U;
  e = 255;
  run();
  id = 20;
  sel = 12676U;
  e = 255;
  run();
  id = 21;
  sel = 17265U;
  e = 255;
  run();
  id = 22;
  sel = 20191U;
  e = 255;
  run();
  id = 23;
  /* Values from 32768 up have the top bit of a 16-bit int set, so a signed compare would place
     them below 250. */
  sel = 33049U;
  e = 255;
  run();
  id = 24;
  sel = 35928U;
  e = 255;
  run();
  id = 25;
  sel = 37474U;
  e = 255;
  run();
  id = 26;
  sel = 43957U;
  e = 255;
  run();
  id = 27;
  sel = 44625U;
  e = 255;
  run();
  id = 28;
  sel = 47748U;
  e = 255;
  run();
  id = 29;
  sel = 48053U;
  e = 255;
  run();
  id = 30;
  sel = 56587U;
  e = 255;
  run();
  id = 31;
  sel = 64916U;
  e = 255;
  run();
  id = 32;
  /* Highest 16-bit unsigned int, 0xFFFF; its low byte equals that of 255, but the default must be
     taken. */
  sel = 65535U;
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
