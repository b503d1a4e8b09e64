/* switch over int: 5 cases, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
int sel;
unsigned char sub, res, e, req, firstreq;
/* fails and first have static storage and start at 0; first stays 0 until a check fails, since
   main numbers its ids from 1. */
unsigned int fails, first, id;
/* One sel can add up to three to fails, one per request, while id and req are saved just for the
   first mismatch. */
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
  /* No case assigns 238, so an unmatched sel can be told apart from the five case results. */
  res = 0xEE;
#pragma switch rangetable
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
  case -25536:
    res = 17;
    break;
  case -1:
    res = 24;
    break;
  case 7:
    res = 31;
    break;
  }
}
/* Same labels and results as f_rangetable under another request, so both must give the same res
   for one sel. */
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
  case -25536:
    res = 17;
    break;
  case -1:
    res = 24;
    break;
  case 7:
    res = 31;
    break;
  }
}
void f_locatedrange(void) {
  /* Without this reset res would still hold the answer of f_spacedrange, and a switch that missed
     its case could pass on that old value. */
  res = 0xEE;
#pragma switch locatedrange
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
  case -25536:
    res = 17;
    break;
  case -1:
    res = 24;
    break;
  case 7:
    res = 31;
    break;
  }
}
/* check has to follow each switch directly, before the next one overwrites res, and req must be
   set before check copies it. */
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
  sel = (-32767 - 1);
  e = 238;
  run();
  id = 2;
  sel = -26762;
  e = 238;
  run();
  id = 3;
  sel = -25537;
  e = 238;
  run();
  id = 4;
  sel = -25536;
  e = 17;
  run();
  id = 5;
  sel = -25535;
  e = 238;
  run();
  id = 6;
  sel = -14384;
  e = 238;
  run();
  id = 7;
  sel = -9685;
  e = 238;
  run();
  id = 8;
  sel = -8930;
  e = 238;
  run();
  id = 9;
  sel = -5109;
  e = 238;
  run();
  id = 10;
  sel = -4639;
  e = 238;
  run();
  id = 11;
  /* -2, -1, 0 and 1 cross from negative to positive over two adjacent cases: 238, 24, 3, 238. */
  sel = -2;
  e = 238;
  run();
  id = 12;
  sel = -1;
  e = 24;
  run();
  id = 13;
  sel = 0;
  e = 3;
  run();
  id = 14;
  sel = 1;
  e = 238;
  run();
  id = 15;
  sel = 6;
  e = 238;
  run();
  id = 16;
  sel = 7;
  e = 31;
  run();
  id = 17;
  sel = 8;
  e = 238;
  run();
  id = 18;
  sel = 651;
  e = 238;
  run();
  id = 19;
  sel = 999;
  e = 238;
  run();
  id = 20;
  sel = 1000;
  e = 10;
  run();
  id = 21;
  sel = 1001;
  e = 238;
  run();
  id = 22;
  sel = 2165;
  e = 238;
  run();
  id = 23;
  sel = 5518;
  e = 238;
  run();
  id = 24;
  sel = 8172;
  e = 238;
  run();
  id = 25;
  sel = 10305;
  e = 238;
  run();
  id = 26;
  sel = 15862;
  e = 238;
  run();
  id = 27;
  sel = 18252;
  e = 238;
  run();
  id = 28;
  sel = 20993;
  e = 238;
  run();
  id = 29;
  sel = 32160;
  e = 238;
  run();
  id = 30;
  sel = 32759;
  e = 238;
  run();
  id = 31;
  /* Highest 16-bit int, far above the top case 1000, so res must stay 238. */
  sel = 32767;
  e = 238;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,38,59 */
/* EXPECT nomessage:1380@gen-OG9S = 17,38,59 */
