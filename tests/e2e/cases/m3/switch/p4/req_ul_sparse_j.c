/* switch over unsigned long: 5 cases, under the requests jumptable (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e, req, firstreq;
/* The zero these start with matters: fails is a running total, and first == 0 is what lets check()
   store the first mismatch. */
unsigned int fails, first, id;
/* Leaves the program running after a mismatch, so fails ends as the total over all 32 probes while
   first and firstreq describe the earliest. */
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
  /* With no default arm, an unmatched sel has to leave this 0xEE in place, and main expects it as
     238. Removing the reset would carry over the result of the preceding probe. */
  res = 0xEE;
#pragma switch jumptable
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
/* Only one request is tried, so req is 1 at each check and first alone identifies the failing
   probe. */
void run(void) {
  f_jumptable();
  req = 1;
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
  /* 40000 is a label between two non-labels: 39999 and 40001 must both leave 238, and only this
     value gives 17. */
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
  /* Just past the highest label. Cut to 16 bits it would become 0 and wrongly select the first
     case with result 3. */
  sel = 65536UL;
  e = 238;
  run();
  id = 16;
  sel = 76303206UL;
  e = 238;
  run();
  id = 17;
  sel = 302304190UL;
  e = 238;
  run();
  id = 18;
  sel = 677675725UL;
  e = 238;
  run();
  id = 19;
  sel = 792081063UL;
  e = 238;
  run();
  id = 20;
  sel = 808616920UL;
  e = 238;
  run();
  id = 21;
  sel = 1088281321UL;
  e = 238;
  run();
  id = 22;
  sel = 1384360966UL;
  e = 238;
  run();
  id = 23;
  sel = 1933884721UL;
  e = 238;
  run();
  id = 24;
  sel = 1937781696UL;
  e = 238;
  run();
  id = 25;
  sel = 2230315831UL;
  e = 238;
  run();
  id = 26;
  sel = 2249777258UL;
  e = 238;
  run();
  id = 27;
  sel = 2555358504UL;
  e = 238;
  run();
  id = 28;
  sel = 3088218247UL;
  e = 238;
  run();
  id = 29;
  sel = 3131627554UL;
  e = 238;
  run();
  id = 30;
  sel = 3219251449UL;
  e = 238;
  run();
  id = 31;
  sel = 3929234853UL;
  e = 238;
  run();
  id = 32;
  sel = 4294967295UL;
  e = 238;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
