/* switch over long: 5 cases, default, under the requests jumptable (written by genswitch.py) */
long sel;
unsigned char sub, res, e, req, firstreq;
/* first doubles as a flag: 0 says that nothing has failed, so no step in main may use 0 as its id.
   Startup zeroing of globals provides the initial state of the counters. */
unsigned int fails, first, id;
/* Needs sel's result in res and the matching e, id and req already stored. A later mismatch still
   raises fails but leaves first and firstreq alone, so these keep pointing to the earliest one. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_jumptable(void) {
  /* With a default present, 0xEE can't survive a switch that works; a value without a label has to
     end as 0xFF, which main writes as 255. */
  res = 0xEE;
#pragma switch jumptable
  /* The labels run from -200 to 128, a span of 329 values of which five have a case. The values
     between them, such as -199, 0 and 127, must still reach the default. */
  switch (sel) {
  case -1L:
    res = 3;
    break;
  case -2L:
    res = 10;
    break;
  case -200L:
    res = 17;
    break;
  case 5L:
    res = 24;
    break;
  case 128L:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void run(void) {
  f_jumptable();
  /* There is one request here, so firstreq can only become 1, and only if a check fails. */
  req = 1;
  check();
}
void main(void) {
  id = 1;
  sel = (-2147483647L - 1);
  e = 255;
  run();
  id = 2;
  sel = -2081034660L;
  e = 255;
  run();
  id = 3;
  sel = -2010225175L;
  e = 255;
  run();
  id = 4;
  sel = -1863593003L;
  e = 255;
  run();
  id = 5;
  sel = -1573393879L;
  e = 255;
  run();
  id = 6;
  sel = -1452995686L;
  e = 255;
  run();
  id = 7;
  sel = -1010939537L;
  e = 255;
  run();
  id = 8;
  sel = -690430685L;
  e = 255;
  run();
  id = 9;
  sel = -531807340L;
  e = 255;
  run();
  id = 10;
  sel = -450835861L;
  e = 255;
  run();
  id = 11;
  sel = -365077106L;
  e = 255;
  run();
  id = 12;
  sel = -288018054L;
  e = 255;
  run();
  id = 13;
  sel = -123796287L;
  e = 255;
  run();
  id = 14;
  sel = -201L;
  e = 255;
  run();
  id = 15;
  sel = -200L;
  e = 17;
  run();
  id = 16;
  sel = -199L;
  e = 255;
  run();
  id = 17;
  sel = -3L;
  e = 255;
  run();
  id = 18;
  sel = -2L;
  e = 10;
  run();
  id = 19;
  sel = -1L;
  e = 3;
  run();
  /* 0 and 1 lie inside the span of the labels but have none. 0 also follows -1, where the 32-bit
     pattern goes from all ones to all zeros, so the signed order matters. */
  id = 20;
  sel = 0L;
  e = 255;
  run();
  id = 21;
  sel = 1L;
  e = 255;
  run();
  id = 22;
  sel = 4L;
  e = 255;
  run();
  id = 23;
  sel = 5L;
  e = 24;
  run();
  id = 24;
  sel = 6L;
  e = 255;
  run();
  id = 25;
  sel = 127L;
  e = 255;
  run();
  id = 26;
  sel = 128L;
  e = 31;
  run();
  id = 27;
  sel = 129L;
  e = 255;
  run();
  id = 28;
  sel = 1017740868L;
  e = 255;
  run();
  id = 29;
  sel = 1031796211L;
  e = 255;
  run();
  id = 30;
  sel = 1232611547L;
  e = 255;
  run();
  id = 31;
  sel = 1864217112L;
  e = 255;
  run();
  /* The largest 32-bit long closes the sweep, as far above label 128 as the tests can go, and it
     too must give 255. */
  id = 32;
  sel = 2147483647L;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
