/* switch over unsigned char: 5 cases, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
unsigned char sel;
unsigned char sub, res, e, req, firstreq;
/* id runs from 1 to 256 here, which would not fit in an unsigned char. */
unsigned int fails, first, id;
/* Since id is sel + 1, a first of 13 stands for sel 12; 0 is left free to mean no failure. */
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
  /* Without a default, this preset is the result for sel 0 to 9 and 15 to 255. */
  res = 0xEE;
  switch (sel) {
  case 10U:
    res = 3;
    break;
  case 11U:
    res = 10;
    break;
  case 12U:
    res = 17;
    break;
  case 13U:
    res = 24;
    break;
  case 14U:
    res = 31;
    break;
  }
}
/* Same arms as f_none with a request added, so the two must agree for every sel. */
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  case 10U:
    res = 3;
    break;
  case 11U:
    res = 10;
    break;
  case 12U:
    res = 17;
    break;
  case 13U:
    res = 24;
    break;
  case 14U:
    res = 31;
    break;
  }
}
void f_search(void) {
  res = 0xEE;
#pragma switch search
  switch (sel) {
  case 10U:
    res = 3;
    break;
  case 11U:
    res = 10;
    break;
  case 12U:
    res = 17;
    break;
  case 13U:
    res = 24;
    break;
  case 14U:
    res = 31;
    break;
  }
}
void f_direct(void) {
  /* Needed anew in each function: res still holds the previous switch's answer, which equals e
     whenever that switch was right. */
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 10U:
    res = 3;
    break;
  case 11U:
    res = 10;
    break;
  case 12U:
    res = 17;
    break;
  case 13U:
    res = 24;
    break;
  case 14U:
    res = 31;
    break;
  }
}
void f_speed(void) {
  res = 0xEE;
#pragma switch speed
  switch (sel) {
  case 10U:
    res = 3;
    break;
  case 11U:
    res = 10;
    break;
  case 12U:
    res = 17;
    break;
  case 13U:
    res = 24;
    break;
  case 14U:
    res = 31;
    break;
  }
}
void f_space(void) {
  res = 0xEE;
#pragma switch space
  switch (sel) {
  case 10U:
    res = 3;
    break;
  case 11U:
    res = 10;
    break;
  case 12U:
    res = 17;
    break;
  case 13U:
    res = 24;
    break;
  case 14U:
    res = 31;
    break;
  }
}
/* A label changed here must be changed in the other six functions and in ref as well, or check
   reports mismatches. */
void f_time(void) {
  res = 0xEE;
#pragma switch time
  switch (sel) {
  case 10U:
    res = 3;
    break;
  case 11U:
    res = 10;
    break;
  case 12U:
    res = 17;
    break;
  case 13U:
    res = 24;
    break;
  case 14U:
    res = 31;
    break;
  }
}
/* Runs the seven switches on one sel, each checked before the next overwrites res; req has to
   match the call just made. */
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
/* Works out the expected value with plain comparisons instead of a switch, so it does not depend
   on the code being tested. */
unsigned char ref(void) {
  if (sel == 10U)
    return 3;
  if (sel == 11U)
    return 10;
  if (sel == 12U)
    return 17;
  if (sel == 13U)
    return 24;
  if (sel == 14U)
    return 31;
  return 0xEE;
}
void main(void) {
  unsigned char v = 0;
  /* Covers all 256 values of sel. v wraps from 255 to 0, which ends the loop; testing at the
     bottom lets the starting 0 through. */
  do {
    sel = (unsigned char)v;
    /* v is promoted to int before the addition, so 255 gives 256 and not 0. */
    id = v + 1;
    e = ref();
    run();
    v++;
  } while (v != 0);
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 16,37,58,79,100,121,142 */
/* EXPECT message:1380@gen-OG9S = 58 */
/* EXPECT nomessage:1380@gen-OG9S = 16,37,100,121 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 79 */
/* EXPECT nomessage:1380@gen-OG9S@K14P4 = 79 */
