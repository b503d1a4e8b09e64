/* switch over unsigned long: 5 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e, req, firstreq;
/* Both fails and first depend on the zero that file-scope objects receive at start; first stays 0
   for as long as every check matches. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* Guards the stored pair against later mismatches. It relies on id never being 0 at a check,
       which holds because main counts from 1 to 32. */
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_none(void) {
  /* Distinct from every result the switch can write, including the default's 0xFF. If no arm ran,
     check() would see 238 and not an old value that happened to be right. */
  res = 0xEE;
  switch (sel) {
  /* 65536 and the label 2147483648 both have a low word of 0, with high words 0x0001 and 0x8000.
     The low word alone cannot tell them apart, so the high word has to decide between 3 and 24. */
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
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
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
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
  /* gen-OG9S expects message 1380 for this switch, in contrast to plain gen, which expects it
     nowhere in this program. */
  switch (sel) {
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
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
  /* For gen-OG9S the only expectation on this switch is with K14M4, and it is that message 1380
     stays absent. */
  switch (sel) {
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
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
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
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
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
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
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* One sel goes through seven switches with the same labels and results, so they must all agree
   with the single e. req is updated between the function and its check() so that firstreq names
   the right one. */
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
  /* 0 matches the low word of both 65536 and 2147483648 but neither high word, so the default must
     be taken. */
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
  sel = 3UL;
  e = 31;
  run();
  id = 5;
  sel = 4UL;
  e = 255;
  run();
  id = 6;
  /* Shares its low word, 0xFFFF, with label 4294967295; only the high word keeps it from giving
     17. */
  sel = 65535UL;
  e = 255;
  run();
  id = 7;
  sel = 65536UL;
  e = 3;
  run();
  id = 8;
  sel = 65537UL;
  e = 255;
  run();
  id = 9;
  sel = 209246013UL;
  e = 255;
  run();
  id = 10;
  sel = 258394934UL;
  e = 255;
  run();
  id = 11;
  sel = 305419895UL;
  e = 255;
  run();
  id = 12;
  sel = 305419896UL;
  e = 10;
  run();
  id = 13;
  sel = 305419897UL;
  e = 255;
  run();
  id = 14;
  sel = 747077387UL;
  e = 255;
  run();
  id = 15;
  sel = 1022697181UL;
  e = 255;
  run();
  id = 16;
  sel = 1124631667UL;
  e = 255;
  run();
  id = 17;
  sel = 1956292533UL;
  e = 255;
  run();
  id = 18;
  sel = 1956970909UL;
  e = 255;
  run();
  id = 19;
  sel = 2052207925UL;
  e = 255;
  run();
  id = 20;
  /* 2147483647, 2147483648 and 2147483649 straddle the point where the top bit becomes set. Only
     the middle value is a label, giving 24 between two defaults of 255. */
  sel = 2147483647UL;
  e = 255;
  run();
  id = 21;
  sel = 2147483648UL;
  e = 24;
  run();
  id = 22;
  sel = 2147483649UL;
  e = 255;
  run();
  id = 23;
  sel = 2256380027UL;
  e = 255;
  run();
  id = 24;
  sel = 3641175214UL;
  e = 255;
  run();
  id = 25;
  sel = 3647178874UL;
  e = 255;
  run();
  id = 26;
  sel = 3904210813UL;
  e = 255;
  run();
  id = 27;
  sel = 4055913330UL;
  e = 255;
  run();
  id = 28;
  sel = 4063395231UL;
  e = 255;
  run();
  id = 29;
  sel = 4216059008UL;
  e = 255;
  run();
  id = 30;
  sel = 4276646081UL;
  e = 255;
  run();
  id = 31;
  /* One below the highest label and differing from it only in the lowest bit, so it still belongs
     to the default. */
  sel = 4294967294UL;
  e = 255;
  run();
  id = 32;
  sel = 4294967295UL;
  e = 17;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 16,40,64,88,112,136,160 */
/* EXPECT message:1380@gen-OG9S = 64 */
/* EXPECT nomessage:1380@gen-OG9S = 16,40,112,136 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 88 */
