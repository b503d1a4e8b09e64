/* switch over unsigned long: 6 cases, default, under the requests jumptable (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e, req, firstreq;
/* Zero in first means nothing has been recorded; the ids in main() start at 1 so that a real step
   cannot look like that. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* Lets only the earliest mismatch through, while fails goes on counting. */
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_jumptable(void) {
  /* Marks a switch that stored nothing: the six cases give 3 to 38 and the default 0xFF, so 0xEE
     never equals e. */
  res = 0xEE;
#pragma switch jumptable
  /* 254 to 257 are consecutive, while 250 and 300 stand apart with holes between. Those holes must
     lead to the default: 251 gives 255, not the result of a nearby label. */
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
/* Runs the switch and then the comparison for the step that main() has set up; reversing them
   would judge the previous step's res. */
void run(void) {
  f_jumptable();
  req = 1;
  check();
}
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
  /* 256 is the first label that needs a second byte; 255 before it expects 17 and this one 24. */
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
  /* This and the later selectors do not fit in 16 bits; they check that no high bits are dropped
     before the lookup. */
  sel = 73831561UL;
  e = 255;
  run();
  id = 17;
  sel = 191790467UL;
  e = 255;
  run();
  id = 18;
  sel = 337205843UL;
  e = 255;
  run();
  id = 19;
  sel = 935555650UL;
  e = 255;
  run();
  id = 20;
  sel = 1210399333UL;
  e = 255;
  run();
  id = 21;
  sel = 1306496771UL;
  e = 255;
  run();
  id = 22;
  sel = 2203579708UL;
  e = 255;
  run();
  id = 23;
  sel = 2375490128UL;
  e = 255;
  run();
  id = 24;
  sel = 2522650338UL;
  e = 255;
  run();
  id = 25;
  sel = 2858474003UL;
  e = 255;
  run();
  id = 26;
  sel = 3129685714UL;
  e = 255;
  run();
  id = 27;
  sel = 3313192148UL;
  e = 255;
  run();
  id = 28;
  sel = 3481978545UL;
  e = 255;
  run();
  id = 29;
  sel = 3491093276UL;
  e = 255;
  run();
  id = 30;
  sel = 3612869832UL;
  e = 255;
  run();
  id = 31;
  sel = 3999573819UL;
  e = 255;
  run();
  id = 32;
  sel = 4294967295UL;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
