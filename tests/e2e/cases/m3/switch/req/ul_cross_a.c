/* switch over unsigned long: 6 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
unsigned long sel;
/* res is shared by all seven switch functions, so it is valid only until the next one runs. */
unsigned char sub, res, e, req, firstreq;
/* first == 0 means that no mismatch has been recorded, so the step ids start at 1. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* The first mismatch fixes both values; overwriting them later would lose the step and
       function where the trouble began. */
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_none(void) {
  /* Neither a case result nor the default's 0xFF, so it remains only when the switch stores
     nothing, and no step accepts it. */
  res = 0xEE;
  /* The selector is an unsigned long, and the labels cross a byte boundary: 255 is 0xFF and 256 is
     0x100. Selector 0 shares its low byte with 256 but must give 255, not 24. */
  switch (sel) {
  case 250UL:
    res = 3;
    break;
  case 254UL:
    res = 10;
    break;
  case 255UL:
    res = 17;
    break;
  case 256UL:
    res = 24;
    break;
  case 257UL:
    res = 31;
    break;
  case 300UL:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Same labels and results as f_none(); they must change together, because main() holds one
   expected value per selector. */
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
  switch (sel) {
  case 250UL:
    res = 3;
    break;
  case 254UL:
    res = 10;
    break;
  case 255UL:
    res = 17;
    break;
  case 256UL:
    res = 24;
    break;
  case 257UL:
    res = 31;
    break;
  case 300UL:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_search(void) {
  /* Removes the answer f_simple() left behind, which would be correct for this sel as well and
     would hide a switch without effect. */
  res = 0xEE;
#pragma switch search
  switch (sel) {
  case 250UL:
    res = 3;
    break;
  case 254UL:
    res = 10;
    break;
  case 255UL:
    res = 17;
    break;
  case 256UL:
    res = 24;
    break;
  case 257UL:
    res = 31;
    break;
  case 300UL:
    res = 38;
    break;
  /* Also covers the holes inside the label range, such as 251 to 253 and 258 to 299, not just
     values beyond its ends. */
  default:
    res = 0xFF;
    break;
  }
}
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
  switch (sel) {
  case 250UL:
    res = 3;
    break;
  case 254UL:
    res = 10;
    break;
  case 255UL:
    res = 17;
    break;
  case 256UL:
    res = 24;
    break;
  case 257UL:
    res = 31;
    break;
  case 300UL:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_speed(void) {
  /* The reset makes each function's result independent of the order in which run() calls them. */
  res = 0xEE;
#pragma switch speed
  switch (sel) {
  case 250UL:
    res = 3;
    break;
  case 254UL:
    res = 10;
    break;
  case 255UL:
    res = 17;
    break;
  case 256UL:
    res = 24;
    break;
  case 257UL:
    res = 31;
    break;
  case 300UL:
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
  case 250UL:
    res = 3;
    break;
  case 254UL:
    res = 10;
    break;
  case 255UL:
    res = 17;
    break;
  case 256UL:
    res = 24;
    break;
  case 257UL:
    res = 31;
    break;
  /* 300 stands apart from the run 254 to 257, so 299 and 301 are tested to see that it matches
     alone. */
  case 300UL:
    res = 38;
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
  case 250UL:
    res = 3;
    break;
  case 254UL:
    res = 10;
    break;
  case 255UL:
    res = 17;
    break;
  case 256UL:
    res = 24;
    break;
  case 257UL:
    res = 31;
    break;
  case 300UL:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Puts one selector through all seven functions and checks each result at once. The 32 steps of
   main() thus make 224 checks, and fails can tell how many went wrong. */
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
  /* The last number in call order; a firstreq of 7 means that the other six functions had passed
     every check up to then. */
  req = 7;
  check();
}
/* Sets id, sel and e for each step and leaves the checking to run(). The selectors ascend: small
   values, then each label with its neighbours, then values far above 300. */
void main(void) {
  id = 1;
  sel = 0UL;
  e = 255;
  run();
  id = 2;
  sel = 1UL;
  e = 255;
  run();
  id = 3;
  sel = 2UL;
  e = 255;
  run();
  id = 4;
  sel = 249UL;
  e = 255;
  run();
  id = 5;
  sel = 250UL;
  e = 3;
  run();
  id = 6;
  sel = 251UL;
  e = 255;
  run();
  id = 7;
  sel = 253UL;
  e = 255;
  run();
  id = 8;
  sel = 254UL;
  e = 10;
  run();
  id = 9;
  sel = 255UL;
  e = 17;
  run();
  id = 10;
  sel = 256UL;
  e = 24;
  run();
  id = 11;
  sel = 257UL;
  e = 31;
  run();
  id = 12;
  sel = 258UL;
  e = 255;
  run();
  id = 13;
  sel = 299UL;
  e = 255;
  run();
  id = 14;
  sel = 300UL;
  e = 38;
  run();
  id = 15;
  sel = 301UL;
  e = 255;
  run();
  id = 16;
  /* From here on the selectors exceed 16 bits, so the upper half of sel must be compared as well
     and each step expects the default's 255. */
  sel = 237639180UL;
  e = 255;
  run();
  id = 17;
  sel = 331685488UL;
  e = 255;
  run();
  id = 18;
  sel = 1413638215UL;
  e = 255;
  run();
  id = 19;
  sel = 1583005871UL;
  e = 255;
  run();
  id = 20;
  sel = 1693611308UL;
  e = 255;
  run();
  id = 21;
  sel = 1985521245UL;
  e = 255;
  run();
  id = 22;
  sel = 2094947437UL;
  e = 255;
  run();
  id = 23;
  sel = 2098128633UL;
  e = 255;
  run();
  id = 24;
  sel = 2174670809UL;
  e = 255;
  run();
  id = 25;
  sel = 2188267492UL;
  e = 255;
  run();
  id = 26;
  sel = 2390060445UL;
  e = 255;
  run();
  id = 27;
  sel = 2582752678UL;
  e = 255;
  run();
  id = 28;
  sel = 2783403570UL;
  e = 255;
  run();
  id = 29;
  sel = 2949400160UL;
  e = 255;
  run();
  id = 30;
  sel = 3324313964UL;
  e = 255;
  run();
  id = 31;
  sel = 3396744916UL;
  e = 255;
  run();
  id = 32;
  /* All 32 bits are set, so the low byte is the same as in label 255; a match on that byte alone
     would give 17 instead of 255. */
  sel = 4294967295UL;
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
