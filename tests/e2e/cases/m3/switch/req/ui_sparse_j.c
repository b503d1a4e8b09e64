/* switch over unsigned int: 5 cases, under the requests jumptable (written by genswitch.py) */
unsigned int sel;
unsigned char sub, res, e, req, firstreq;
/* Both start at zero, and first stays 0 until check() sees a mismatch, so id 0 must not be used. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* After the first mismatch this is false, which keeps first and firstreq from being
       overwritten. */
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_jumptable(void) {
  /* Serves as the result for a miss, as the switch has no default: sel = 6 leaves 0xEE, which is
     238 in main(). */
  res = 0xEE;
#pragma switch jumptable
  /* Five labels cover the whole range from 0 to 65535, so no 16-bit selector lies outside the
     lowest and highest label; every miss falls in a gap between two of them. */
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1000U:
    res = 10;
    break;
  case 40000U:
    res = 17;
    break;
  case 65535U:
    res = 24;
    break;
  case 7U:
    res = 31;
    break;
  }
}
void run(void) {
  f_jumptable();
  /* Constant because there is one switch function; it still lets firstreq tell a recorded
     mismatch, 1, from none, 0. */
  req = 1;
  check();
}
/* Every label is tested together with its direct neighbours inside the range, and further values
   are taken from the large gaps. */
void main(void) {
  id = 1;
  sel = 0U;
  e = 3;
  run();
  id = 2;
  sel = 1U;
  e = 238;
  run();
  id = 3;
  sel = 2U;
  e = 238;
  run();
  id = 4;
  sel = 6U;
  e = 238;
  run();
  id = 5;
  sel = 7U;
  e = 31;
  run();
  id = 6;
  sel = 8U;
  e = 238;
  run();
  id = 7;
  sel = 999U;
  e = 238;
  run();
  id = 8;
  sel = 1000U;
  e = 10;
  run();
  id = 9;
  sel = 1001U;
  e = 238;
  run();
  id = 10;
  /* 1421 begins a group of values from the gap between 1000 and 40000, all of which must leave res
     at 238. */
  sel = 1421U;
  e = 238;
  run();
  id = 11;
  sel = 3187U;
  e = 238;
  run();
  id = 12;
  sel = 7028U;
  e = 238;
  run();
  id = 13;
  sel = 16892U;
  e = 238;
  run();
  id = 14;
  sel = 21662U;
  e = 238;
  run();
  id = 15;
  sel = 22245U;
  e = 238;
  run();
  id = 16;
  sel = 23008U;
  e = 238;
  run();
  id = 17;
  sel = 36146U;
  e = 238;
  run();
  id = 18;
  sel = 38303U;
  e = 238;
  run();
  id = 19;
  sel = 39999U;
  e = 238;
  run();
  id = 20;
  sel = 40000U;
  e = 17;
  run();
  id = 21;
  sel = 40001U;
  e = 238;
  run();
  id = 22;
  sel = 44980U;
  e = 238;
  run();
  id = 23;
  sel = 51083U;
  e = 238;
  run();
  id = 24;
  sel = 51862U;
  e = 238;
  run();
  id = 25;
  sel = 57929U;
  e = 238;
  run();
  id = 26;
  sel = 61069U;
  e = 238;
  run();
  id = 27;
  sel = 63397U;
  e = 238;
  run();
  id = 28;
  sel = 63625U;
  e = 238;
  run();
  id = 29;
  sel = 65534U;
  e = 238;
  run();
  id = 30;
  sel = 65535U;
  e = 24;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
