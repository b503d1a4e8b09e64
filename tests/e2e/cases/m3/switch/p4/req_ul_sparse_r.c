/* switch over unsigned long: 5 cases, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e, req, firstreq;
/* first needs its zero start value, since check() takes any other value to mean that a failure is
   already on record. */
unsigned int fails, first, id;
/* Uses whatever id, req and e hold when it is called, so all three must already describe the
   function that has just run. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_rangetable(void) {
  /* Serves as the no-match result, because the switch has no default: sel = 6 falls between the
     labels 0 and 7 and must come back as 0xEE, which is 238. */
  res = 0xEE;
#pragma switch rangetable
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
/* Labels and results equal those in f_rangetable and f_locatedrange. A change to one switch must
   be made in all three, or the shared e no longer fits. */
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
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
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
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
/* The functions reset res themselves, so each check() sees one function's result only, and a
   failure in one does not spread to the next. */
void run(void) {
  f_rangetable();
  req = 1;
  check();
  f_spacedrange();
  req = 2;
  check();
  f_locatedrange();
  req = 3;
  check();
}
void main(void) {
  id = 1;
  sel = 0UL;
  e = 3;
  run();
  id = 2;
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
  /* 999, 1000 and 1001 test both edges of a label: 238, then 10, then 238. */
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
  /* Equal to label 0 in the low word but with a high word of 1, so it tests that all 32 bits
     decide the match. */
  sel = 65536UL;
  e = 238;
  run();
  id = 16;
  sel = 297559326UL;
  e = 238;
  run();
  id = 17;
  sel = 398575617UL;
  e = 238;
  run();
  id = 18;
  sel = 544945611UL;
  e = 238;
  run();
  id = 19;
  sel = 599060751UL;
  e = 238;
  run();
  id = 20;
  sel = 1633114465UL;
  e = 238;
  run();
  id = 21;
  sel = 2020998588UL;
  e = 238;
  run();
  id = 22;
  sel = 2255933996UL;
  e = 238;
  run();
  id = 23;
  sel = 2365156311UL;
  e = 238;
  run();
  id = 24;
  sel = 2412717076UL;
  e = 238;
  run();
  id = 25;
  sel = 2461336336UL;
  e = 238;
  run();
  id = 26;
  sel = 2562667926UL;
  e = 238;
  run();
  id = 27;
  sel = 3205078582UL;
  e = 238;
  run();
  id = 28;
  sel = 3393844433UL;
  e = 238;
  run();
  id = 29;
  sel = 3670718605UL;
  e = 238;
  run();
  id = 30;
  sel = 4009112653UL;
  e = 238;
  run();
  id = 31;
  sel = 4089913200UL;
  e = 238;
  run();
  id = 32;
  /* Has 0xFFFF in both words. Label 65535 shares only the low one, so 238 is expected instead of
     24. */
  sel = 4294967295UL;
  e = 238;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,38,59 */
/* EXPECT nomessage:1380@gen-OG9S = 17,38,59 */
