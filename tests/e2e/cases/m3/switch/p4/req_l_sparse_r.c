/* switch over long: 5 cases, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
long sel;
unsigned char sub, res, e, req, firstreq;
/* first serves as both step number and flag, with 0 for nothing failed, so ids begin at 1. Globals
   start at zero in C, which gives the clean initial state. */
unsigned int fails, first, id;
/* Expects id, e and req to be current when called. A wrong result in several variants of one step
   raises fails once per variant, but firstreq keeps the lowest request number of that step. */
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
  /* Stays in res when no label matches, as the switch has no default. That makes 0xEE, or 238, the
     expected result for gaps between labels as well as for values outside them. */
  res = 0xEE;
#pragma switch rangetable
  /* From 0 to 65535 there are 65536 possible values but five labels, so nearly all of the span has
     to leave res untouched. The three functions share labels and results because they are checked
     against one e. */
  switch (sel) {
  case 0L:
    res = 3;
    break;
  case 1000L:
    res = 10;
    break;
  case 40000L:
    res = 17;
    break;
  case 65535L:
    res = 24;
    break;
  case 7L:
    res = 31;
    break;
  }
}
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
  switch (sel) {
  case 0L:
    res = 3;
    break;
  case 1000L:
    res = 10;
    break;
  case 40000L:
    res = 17;
    break;
  case 65535L:
    res = 24;
    break;
  case 7L:
    res = 31;
    break;
  }
}
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
  switch (sel) {
  case 0L:
    res = 3;
    break;
  case 1000L:
    res = 10;
    break;
  case 40000L:
    res = 17;
    break;
  case 65535L:
    res = 24;
    break;
  case 7L:
    res = 31;
    break;
  }
}
void run(void) {
  f_rangetable();
  /* Set after the function and before check, which saves it on the first mismatch; 1, 2 and 3
     follow the order of the calls. */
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
  /* The minimum of a 32-bit long can't be written as one literal, since 2147483648 would already
     be too large before the minus is applied. */
  sel = (-2147483647L - 1);
  e = 238;
  run();
  id = 2;
  sel = -1842097463L;
  e = 238;
  run();
  id = 3;
  sel = -1756581007L;
  e = 238;
  run();
  id = 4;
  sel = -1337528984L;
  e = 238;
  run();
  id = 5;
  sel = -983405580L;
  e = 238;
  run();
  id = 6;
  sel = -672378672L;
  e = 238;
  run();
  id = 7;
  sel = -668716131L;
  e = 238;
  run();
  id = 8;
  sel = -649864503L;
  e = 238;
  run();
  id = 9;
  sel = -614827366L;
  e = 238;
  run();
  id = 10;
  sel = -263129658L;
  e = 238;
  run();
  id = 11;
  sel = -99022647L;
  e = 238;
  run();
  /* -1 lies just below the lowest label, 0. Taken as unsigned it would be the largest 32-bit
     value, and in 16 bits it would equal 65535, yet it must match nothing. */
  id = 12;
  sel = -1L;
  e = 238;
  run();
  id = 13;
  sel = 0L;
  e = 3;
  run();
  id = 14;
  sel = 1L;
  e = 238;
  run();
  id = 15;
  sel = 6L;
  e = 238;
  run();
  id = 16;
  sel = 7L;
  e = 31;
  run();
  id = 17;
  sel = 8L;
  e = 238;
  run();
  id = 18;
  sel = 999L;
  e = 238;
  run();
  id = 19;
  sel = 1000L;
  e = 10;
  run();
  id = 20;
  sel = 1001L;
  e = 238;
  run();
  /* 39999, 40000 and 40001 enclose one label: only the middle one gives 17, and its neighbours
     must keep 238. */
  id = 21;
  sel = 39999L;
  e = 238;
  run();
  id = 22;
  sel = 40000L;
  e = 17;
  run();
  id = 23;
  sel = 40001L;
  e = 238;
  run();
  id = 24;
  sel = 65534L;
  e = 238;
  run();
  id = 25;
  sel = 65535L;
  e = 24;
  run();
  /* The first value above the highest label needs a 17th bit. If that bit were ignored, 65536
     would look like 0 and give 3. */
  id = 26;
  sel = 65536L;
  e = 238;
  run();
  id = 27;
  sel = 223279332L;
  e = 238;
  run();
  id = 28;
  sel = 645961061L;
  e = 238;
  run();
  id = 29;
  sel = 947071999L;
  e = 238;
  run();
  id = 30;
  sel = 1061877005L;
  e = 238;
  run();
  id = 31;
  sel = 1066312961L;
  e = 238;
  run();
  id = 32;
  sel = 1496884363L;
  e = 238;
  run();
  id = 33;
  sel = 2147483647L;
  e = 238;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,38,59 */
/* EXPECT nomessage:1380@gen-OG9S = 17,38,59 */
