/* switch over unsigned int: 5 cases, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
unsigned int sel;
/* e is compared with res as a plain byte, so 238 in main() and 0xEE in the switch functions are
   the same value. */
unsigned char sub, res, e, req, firstreq;
/* first doubles as a flag: 0 means no mismatch yet, which works because ids run from 1. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* Keeps the id and req of the earliest mismatch together; the later ones are visible only in
       fails. */
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_none(void) {
  /* With no default in the switch, this is also the correct result for an unmatched selector. For
     sel = 8 no case runs and res stays 0xEE, the 238 that main() expects. */
  res = 0xEE;
  /* The labels are far apart and unsorted: 7 comes last though it is the second smallest. 40000
     and 65535 lie above 32767, so they need unsigned ordering in 16 bits. */
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1000U:
    res = 10;
    break;
  case 40000U:
    res = 17;
    break;
  case 65535U:
    res = 24;
    break;
  case 7U:
    res = 31;
    break;
  }
}
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  /* Zero is a real label here, so sel = 0 must give 3 and not be treated as a miss. */
  case 0U:
    res = 3;
    break;
  case 1000U:
    res = 10;
    break;
  case 40000U:
    res = 17;
    break;
  case 65535U:
    res = 24;
    break;
  case 7U:
    res = 31;
    break;
  }
}
void f_search(void) {
  /* Needed before every switch: after a match by f_simple(), res already holds the right answer,
     and a search that stored nothing would go unnoticed. */
  res = 0xEE;
#pragma switch search
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1000U:
    res = 10;
    break;
  case 40000U:
    res = 17;
    break;
  case 65535U:
    res = 24;
    break;
  case 7U:
    res = 31;
    break;
  }
}
/* Must keep the same five labels and results as its siblings, as each step has one e for all seven
   functions. */
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1000U:
    res = 10;
    break;
  case 40000U:
    res = 17;
    break;
  case 65535U:
    res = 24;
    break;
  case 7U:
    res = 31;
    break;
  }
}
void f_speed(void) {
  /* Were this line dropped, a miss would leave whatever the previous function stored instead of
     238. */
  res = 0xEE;
#pragma switch speed
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1000U:
    res = 10;
    break;
  case 40000U:
    res = 17;
    break;
  case 65535U:
    res = 24;
    break;
  case 7U:
    res = 31;
    break;
  }
}
void f_space(void) {
  res = 0xEE;
#pragma switch space
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1000U:
    res = 10;
    break;
  case 40000U:
    res = 17;
    break;
  case 65535U:
    res = 24;
    break;
  /* The closest pair of labels is 0 and 7; the values 1, 2 and 6 tested between them must all
     leave res alone. */
  case 7U:
    res = 31;
    break;
  }
}
void f_time(void) {
  res = 0xEE;
#pragma switch time
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1000U:
    res = 10;
    break;
  case 40000U:
    res = 17;
    break;
  case 65535U:
    res = 24;
    break;
  case 7U:
    res = 31;
    break;
  }
}
/* Calls the seven functions in turn with sel and e unchanged. Each result is checked before the
   next function overwrites res, so one bad step can add up to 7 to fails. */
void run(void) {
  f_none();
  /* req numbers the functions in call order, from 1 for f_none() to 7 for f_time(), and must be
     set before check() so that firstreq names the right one. */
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
/* Success leaves fails, first and firstreq at 0. Otherwise first gives the id of the step and
   firstreq the function, for example 9 and 3 for a miss of label 1000 in f_search(). */
void main(void) {
  id = 1;
  sel = 0U;
  e = 3;
  run();
  id = 2;
  sel = 1U;
  e = 238;
  run();
  id = 3;
  sel = 2U;
  e = 238;
  run();
  id = 4;
  sel = 6U;
  e = 238;
  run();
  id = 5;
  sel = 7U;
  e = 31;
  run();
  id = 6;
  sel = 8U;
  e = 238;
  run();
  id = 7;
  sel = 993U;
  e = 238;
  run();
  id = 8;
  sel = 999U;
  e = 238;
  run();
  id = 9;
  sel = 1000U;
  e = 10;
  run();
  id = 10;
  sel = 1001U;
  e = 238;
  run();
  id = 11;
  sel = 2363U;
  e = 238;
  run();
  id = 12;
  sel = 9622U;
  e = 238;
  run();
  id = 13;
  sel = 10410U;
  e = 238;
  run();
  id = 14;
  sel = 12393U;
  e = 238;
  run();
  id = 15;
  sel = 12826U;
  e = 238;
  run();
  id = 16;
  sel = 15240U;
  e = 238;
  run();
  id = 17;
  sel = 22686U;
  e = 238;
  run();
  id = 18;
  sel = 25936U;
  e = 238;
  run();
  id = 19;
  sel = 28735U;
  e = 238;
  run();
  id = 20;
  sel = 32317U;
  e = 238;
  run();
  id = 21;
  sel = 34044U;
  e = 238;
  run();
  id = 22;
  /* 39999 and 40001 surround the label 40000, so a range check or a comparison that is off by one
     gives a wrong result here. */
  sel = 39999U;
  e = 238;
  run();
  id = 23;
  sel = 40000U;
  e = 17;
  run();
  id = 24;
  sel = 40001U;
  e = 238;
  run();
  id = 25;
  sel = 49462U;
  e = 238;
  run();
  id = 26;
  sel = 50737U;
  e = 238;
  run();
  id = 27;
  sel = 53237U;
  e = 238;
  run();
  id = 28;
  sel = 57957U;
  e = 238;
  run();
  id = 29;
  sel = 65534U;
  e = 238;
  run();
  id = 30;
  /* The largest 16-bit value is itself a label, while its neighbour 65534 in the step before must
     miss. */
  sel = 65535U;
  e = 24;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 16,37,58,79,100,121,142 */
/* EXPECT message:1380@gen-OG9S = 58 */
/* EXPECT nomessage:1380@gen-OG9S = 16,37,100,121 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 79 */
