/* switch over unsigned char: 5 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
unsigned char sel;
unsigned char sub, res, e, req, firstreq;
/* fails can reach 256 * 7 = 1792 here, so it needs more than a char. */
unsigned int fails, first, id;
/* Saves id and req at the first mismatch only; the condition works because ids begin at 1. */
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
  /* Distinct from the default's 0xFF, so check can tell a switch that took the default from one
     that ran no arm. */
  res = 0xEE;
  switch (sel) {
  case 3U:
    res = 3;
    break;
  case 17U:
    res = 10;
    break;
  case 60U:
    res = 17;
    break;
  case 100U:
    res = 24;
    break;
  case 250U:
    res = 31;
    break;
  /* Serves 251 of the 256 possible sel values, since just five have a case. */
  default:
    res = 0xFF;
    break;
  }
}
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  case 3U:
    res = 3;
    break;
  case 17U:
    res = 10;
    break;
  case 60U:
    res = 17;
    break;
  case 100U:
    res = 24;
    break;
  case 250U:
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
  case 3U:
    res = 3;
    break;
  case 17U:
    res = 10;
    break;
  case 60U:
    res = 17;
    break;
  case 100U:
    res = 24;
    break;
  case 250U:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_direct(void) {
  /* Wipes the result of f_search, so that this switch has to store its own. */
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 3U:
    res = 3;
    break;
  case 17U:
    res = 10;
    break;
  case 60U:
    res = 17;
    break;
  case 100U:
    res = 24;
    break;
  case 250U:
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
  case 3U:
    res = 3;
    break;
  case 17U:
    res = 10;
    break;
  case 60U:
    res = 17;
    break;
  case 100U:
    res = 24;
    break;
  case 250U:
    res = 31;
    break;
  default:
    /* 0xFF is not a result of any case, so a case wrongly sent to the default is noticed. */
    res = 0xFF;
    break;
  }
}
void f_space(void) {
  res = 0xEE;
#pragma switch space
  switch (sel) {
  case 3U:
    res = 3;
    break;
  case 17U:
    res = 10;
    break;
  case 60U:
    res = 17;
    break;
  case 100U:
    res = 24;
    break;
  /* 250 is above 127, so it would be negative if sel were compared as a signed char. */
  case 250U:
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
  case 3U:
    res = 3;
    break;
  case 17U:
    res = 10;
    break;
  case 60U:
    res = 17;
    break;
  case 100U:
    res = 24;
    break;
  case 250U:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* One sel goes through the seven switches in a fixed order; req is the position in that order and
   must be set before check reads it. */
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
/* If chain that restates the case table without a switch. For sel 60 it returns 17, for 61 it
   falls to the end and returns 0xFF. */
unsigned char ref(void) {
  if (sel == 3U)
    return 3;
  if (sel == 17U)
    return 10;
  if (sel == 60U)
    return 17;
  if (sel == 100U)
    return 24;
  if (sel == 250U)
    return 31;
  return 0xFF;
}
void main(void) {
  unsigned char v = 0;
  /* The test comes last because v is 0 both at the start and after wrapping from 255; a leading
     test would skip the whole loop. */
  do {
    sel = (unsigned char)v;
    /* Shifts the range to 1 to 256 so that sel 0 does not get the id that first uses for no
       failure. */
    id = v + 1;
    e = ref();
    run();
    v++;
  } while (v != 0);
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 16,40,64,88,112,136,160 */
/* EXPECT message:1380@gen-OG9S = 64 */
/* EXPECT nomessage:1380@gen-OG9S = 16,40,112,136 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 88 */
/* EXPECT message:1380@gen-OG9S@K14P4 = 88 */
