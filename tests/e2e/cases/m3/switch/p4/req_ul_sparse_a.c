/* switch over unsigned long: 5 cases, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e, req, firstreq;
/* check() tests first against 0 to see whether a failure is already stored; zero initialization of
   file-scope objects provides that starting state. */
unsigned int fails, first, id;
/* Judges only the res left by the most recent switch function, using the e, id and req in force at
   the moment of the call. */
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
  /* There is no default arm, so this value is the required result for any unmatched sel: 0xEE is
     238, the e used in main. Without the reset, sel = 1 would still show the 3 left by sel = 0. */
  res = 0xEE;
  switch (sel) {
  case 0UL:
    res = 3;
    break;
  case 1000UL:
    res = 10;
    break;
  case 40000UL:
    res = 17;
    break;
  /* 65535 is the highest label and has a high word of 0, like the other four. A match therefore
     needs the upper 16 bits of sel to be zero as well as the right low word. */
  case 65535UL:
    res = 24;
    break;
  case 7UL:
    res = 31;
    break;
  }
}
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  case 0UL:
    res = 3;
    break;
  case 1000UL:
    res = 10;
    break;
  case 40000UL:
    res = 17;
    break;
  case 65535UL:
    res = 24;
    break;
  case 7UL:
    res = 31;
    break;
  }
}
void f_search(void) {
  res = 0xEE;
#pragma switch search
  /* The one switch here for which gen-OG9S expects message 1380; with plain gen it must stay
     absent. */
  switch (sel) {
  case 0UL:
    res = 3;
    break;
  case 1000UL:
    res = 10;
    break;
  case 40000UL:
    res = 17;
    break;
  case 65535UL:
    res = 24;
    break;
  case 7UL:
    res = 31;
    break;
  }
}
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
  /* Under gen-OG9S an expectation covers this switch only for K14M4, where message 1380 must not
     appear. */
  switch (sel) {
  case 0UL:
    res = 3;
    break;
  case 1000UL:
    res = 10;
    break;
  case 40000UL:
    res = 17;
    break;
  case 65535UL:
    res = 24;
    break;
  case 7UL:
    res = 31;
    break;
  }
}
void f_speed(void) {
  res = 0xEE;
#pragma switch speed
  switch (sel) {
  case 0UL:
    res = 3;
    break;
  case 1000UL:
    res = 10;
    break;
  case 40000UL:
    res = 17;
    break;
  case 65535UL:
    res = 24;
    break;
  case 7UL:
    res = 31;
    break;
  }
}
void f_space(void) {
  res = 0xEE;
#pragma switch space
  switch (sel) {
  case 0UL:
    res = 3;
    break;
  case 1000UL:
    res = 10;
    break;
  case 40000UL:
    res = 17;
    break;
  case 65535UL:
    res = 24;
    break;
  case 7UL:
    res = 31;
    break;
  }
}
void f_time(void) {
  res = 0xEE;
#pragma switch time
  switch (sel) {
  case 0UL:
    res = 3;
    break;
  case 1000UL:
    res = 10;
    break;
  case 40000UL:
    res = 17;
    break;
  case 65535UL:
    res = 24;
    break;
  case 7UL:
    res = 31;
    break;
  }
}
/* Each check() has to come before the next function call, because every function resets res. The
   req values 1 to 7 identify the request in firstreq. */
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
  sel = 0UL;
  e = 3;
  run();
  id = 2;
  /* 1 and 2 lie between the labels 0 and 7, so res must keep its preset 238. */
  sel = 1UL;
  e = 238;
  run();
  id = 3;
  sel = 2UL;
  e = 238;
  run();
  id = 4;
  sel = 6UL;
  e = 238;
  run();
  id = 5;
  sel = 7UL;
  e = 31;
  run();
  id = 6;
  sel = 8UL;
  e = 238;
  run();
  id = 7;
  sel = 999UL;
  e = 238;
  run();
  id = 8;
  sel = 1000UL;
  e = 10;
  run();
  id = 9;
  sel = 1001UL;
  e = 238;
  run();
  id = 10;
  sel = 39999UL;
  e = 238;
  run();
  id = 11;
  sel = 40000UL;
  e = 17;
  run();
  id = 12;
  sel = 40001UL;
  e = 238;
  run();
  id = 13;
  sel = 65534UL;
  e = 238;
  run();
  id = 14;
  sel = 65535UL;
  e = 24;
  run();
  id = 15;
  /* 65536 has a low word of 0, the same as label 0. A comparison that looked at the low word alone
     would give 3 instead of 238. */
  sel = 65536UL;
  e = 238;
  run();
  id = 16;
  sel = 112480933UL;
  e = 238;
  run();
  id = 17;
  sel = 335863788UL;
  e = 238;
  run();
  id = 18;
  sel = 493320431UL;
  e = 238;
  run();
  id = 19;
  sel = 1320505365UL;
  e = 238;
  run();
  id = 20;
  sel = 1816477425UL;
  e = 238;
  run();
  id = 21;
  sel = 2183315368UL;
  e = 238;
  run();
  id = 22;
  sel = 2377301859UL;
  e = 238;
  run();
  id = 23;
  sel = 2422565276UL;
  e = 238;
  run();
  id = 24;
  sel = 2714297891UL;
  e = 238;
  run();
  id = 25;
  sel = 2729161823UL;
  e = 238;
  run();
  id = 26;
  sel = 3015365640UL;
  e = 238;
  run();
  id = 27;
  sel = 3083360714UL;
  e = 238;
  run();
  id = 28;
  sel = 3194199028UL;
  e = 238;
  run();
  id = 29;
  sel = 3520082042UL;
  e = 238;
  run();
  id = 30;
  sel = 3585930226UL;
  e = 238;
  run();
  id = 31;
  sel = 3702173913UL;
  e = 238;
  run();
  id = 32;
  /* The low word is 0xFFFF, as in label 65535, but the high word is not zero, so the result must
     be 238 and not 24. */
  sel = 4294967295UL;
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
