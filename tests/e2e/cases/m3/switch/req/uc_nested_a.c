/* switch over unsigned char: 3 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
unsigned char sel;
/* sub selects within the nested switch, which is reached only when sel is 1. */
unsigned char sub, res, e, req, firstreq;
unsigned int fails, first, id;
/* The four sub values of one sel share an id, so first identifies sel (id - 1) but not which sub
   failed. */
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
  /* Remains in res for sel 1 with sub 0 or 3: the inner switch has no default, and the outer
     default is not taken. */
  res = 0xEE;
  switch (sel) {
  case 1U:
    switch (sub) {
    case 1:
      res = 0x41;
      break;
    case 2:
      res = 0x42;
      break;
    }
    /* The inner breaks leave only the inner switch; without this one sel 1 would run on into case
       9 and end with 10. */
    break;
  case 9U:
    res = 10;
    break;
  case 40U:
    res = 17;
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
  case 1U:
    switch (sub) {
    case 1:
      res = 0x41;
      break;
    case 2:
      res = 0x42;
      break;
    }
    break;
  case 9U:
    res = 10;
    break;
  case 40U:
    res = 17;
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
  case 1U:
    switch (sub) {
    case 1:
      res = 0x41;
      break;
    case 2:
      res = 0x42;
      break;
    }
    break;
  case 9U:
    res = 10;
    break;
  case 40U:
    res = 17;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_direct(void) {
  /* Stops the result of f_search from passing as the answer here when no arm writes res, as with
     sel 1 and sub 3. */
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 1U:
    switch (sub) {
    case 1:
      res = 0x41;
      break;
    case 2:
      res = 0x42;
      break;
    }
    break;
  case 9U:
    res = 10;
    break;
  case 40U:
    res = 17;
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
  case 1U:
    switch (sub) {
    case 1:
      res = 0x41;
      break;
    case 2:
      res = 0x42;
      break;
    }
    break;
  case 9U:
    res = 10;
    break;
  case 40U:
    res = 17;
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
  case 1U:
    switch (sub) {
    case 1:
      res = 0x41;
      break;
    case 2:
      res = 0x42;
      break;
    }
    break;
  case 9U:
    res = 10;
    break;
  case 40U:
    res = 17;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Last of seven copies; ref must give the same result for each sel and sub pair, so change them
   together. */
void f_time(void) {
  res = 0xEE;
#pragma switch time
  switch (sel) {
  case 1U:
    switch (sub) {
    case 1:
      res = 0x41;
      break;
    case 2:
      res = 0x42;
      break;
    }
    break;
  case 9U:
    res = 10;
    break;
  case 40U:
    res = 17;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Called four times per sel, once for each sub, and reads neither; the switches take both from the
   globals. */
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
/* Mirrors the nesting with if tests: sel 1, sub 2 gives 0x42, while sel 2, sub 2 gives 0xFF
   because sub is ignored there. */
unsigned char ref(void) {
  if (sel == 1U) {
    if (sub == 1)
      return 0x41;
    if (sub == 2)
      return 0x42;
    /* Inner miss: the expected value is the preset and not the 0xFF of the outer default. */
    return 0xEE;
  }
  if (sel == 9U)
    return 10;
  if (sel == 40U)
    return 17;
  return 0xFF;
}
void main(void) {
  unsigned char v = 0;
  do {
    sel = (unsigned char)v;
    id = v + 1;
    /* 0 and 3 lie just outside the inner cases 1 and 2. sub is the global itself, so ref and the
       switches see each step directly. */
    for (sub = 0; sub < 4; sub++) {
      e = ref();
      run();
    }
    /* Wraps to 0 after 255, ending the loop once all 256 sel values have been tried. */
    v++;
  } while (v != 0);
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 16,41,66,91,116,141,166 */
/* EXPECT message:1380@gen-OG9S = 66 */
/* EXPECT nomessage:1380@gen-OG9S = 16,41,116,141 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 91 */
/* EXPECT nomessage:1380@gen-OG9S@K14P4 = 91 */
