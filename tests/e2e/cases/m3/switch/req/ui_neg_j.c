/* switch over unsigned int: 5 cases, default, under the requests jumptable (written by genswitch.py) */
unsigned int sel;
unsigned char sub, res, e, req, firstreq;
/* A zero in first marks that nothing has failed yet; that is why main() numbers its steps from 1. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* Guards the pair first and firstreq, so that a later mismatch cannot replace the step that
       failed first. */
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_jumptable(void) {
  /* Differs from every case result and from the default's 0xFF, so it survives only if no branch
     ran. */
  res = 0xEE;
#pragma switch jumptable
  /* The labels are not in ascending order, and three sit at the top of the 16-bit range: 65535,
     65534 and 65336 are the bit patterns of -1, -2 and -200. The comparison is unsigned, so they
     are the largest labels, not the smallest. */
  switch (sel) {
  case 65535U:
    res = 3;
    break;
  case 65534U:
    res = 10;
    break;
  case 65336U:
    res = 17;
    break;
  case 5U:
    res = 24;
    break;
  case 128U:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Needs sel, e and id already set by the caller; check() must come after the switch, since it
   judges the value left in res. */
void run(void) {
  f_jumptable();
  req = 1;
  check();
}
void main(void) {
  id = 1;
  sel = 0U;
  e = 255;
  run();
  id = 2;
  sel = 1U;
  e = 255;
  run();
  id = 3;
  sel = 2U;
  e = 255;
  run();
  id = 4;
  sel = 4U;
  e = 255;
  run();
  id = 5;
  sel = 5U;
  e = 24;
  run();
  id = 6;
  sel = 6U;
  e = 255;
  run();
  id = 7;
  sel = 127U;
  e = 255;
  run();
  id = 8;
  /* 128 is 0x0080, with the top bit of the low byte set; 127 and 129 on either side must miss. */
  sel = 128U;
  e = 31;
  run();
  id = 9;
  sel = 129U;
  e = 255;
  run();
  id = 10;
  sel = 12883U;
  e = 255;
  run();
  id = 11;
  sel = 18999U;
  e = 255;
  run();
  id = 12;
  sel = 19355U;
  e = 255;
  run();
  id = 13;
  sel = 24645U;
  e = 255;
  run();
  id = 14;
  sel = 27288U;
  e = 255;
  run();
  id = 15;
  sel = 27420U;
  e = 255;
  run();
  id = 16;
  sel = 30068U;
  e = 255;
  run();
  id = 17;
  sel = 31874U;
  e = 255;
  run();
  id = 18;
  sel = 32266U;
  e = 255;
  run();
  id = 19;
  sel = 33829U;
  e = 255;
  run();
  id = 20;
  sel = 52107U;
  e = 255;
  run();
  id = 21;
  sel = 52333U;
  e = 255;
  run();
  id = 22;
  sel = 57835U;
  e = 255;
  run();
  id = 23;
  sel = 57984U;
  e = 255;
  run();
  id = 24;
  sel = 58306U;
  e = 255;
  run();
  id = 25;
  sel = 59367U;
  e = 255;
  run();
  id = 26;
  /* 65335, 65336 and 65337 bracket one label: only the middle value gives 17, the others 255. */
  sel = 65335U;
  e = 255;
  run();
  id = 27;
  sel = 65336U;
  e = 17;
  run();
  id = 28;
  sel = 65337U;
  e = 255;
  run();
  id = 29;
  sel = 65533U;
  e = 255;
  run();
  id = 30;
  sel = 65534U;
  e = 10;
  run();
  id = 31;
  sel = 65535U;
  e = 3;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
