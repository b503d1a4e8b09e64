/* switch over signed char: 1 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
signed char sel;
unsigned char sub, res, e, req, firstreq;
/* main stores id from 1 to 256 here, which needs more than a byte, and 0 in first is kept for "no
   mismatch". */
unsigned int fails, first, id;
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
  /* Neither branch stores 0xEE, so it remains only if the switch reaches no branch, and check then
     sees a mismatch. */
  res = 0xEE;
  switch (sel) {
  case 5:
    res = 3;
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
  case 5:
    res = 3;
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
  case 5:
    res = 3;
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
  case 5:
    res = 3;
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
  case 5:
    res = 3;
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
  case 5:
    res = 3;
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
  case 5:
    res = 3;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Runs the seven variants on the same sel. req is updated before each check so that firstreq can
   identify the variant that failed first. */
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
/* Works out the expected result with a plain comparison instead of a switch, so the reference does
   not depend on the construct being tested. */
unsigned char ref(void) {
  if (sel == 5)
    return 3;
  return 0xFF;
}
void main(void) {
  unsigned char v = 0;
  /* Covers all 256 byte values. v wraps from 255 to 0 after the last pass, and the test at the
     bottom lets the initial 0 through. */
  do {
    /* Values above 127 become negative selectors, for example 251 becomes -5, which must not match
       case 5. */
    sel = (signed char)v;
    /* v is promoted before the addition, so 255 gives 256 and id is never 0. */
    id = v + 1;
    e = ref();
    run();
    v++;
  } while (v != 0);
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 16,28,40,52,64,76,88 */
/* EXPECT message:1380@gen-OG9S = 40 */
/* EXPECT nomessage:1380@gen-OG9S = 16,28,64,76 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 52 */
/* EXPECT nomessage:1380@gen-OG9S@K14P4 = 52 */
