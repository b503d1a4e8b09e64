/* switch over unsigned int: 6 cases, default, under the requests jumptable (written by genswitch.py) */
unsigned int sel;
/* e holds the value res must have after the switch, and firstreq is only written together with
   first. */
unsigned char sub, res, e, req, firstreq;
/* These start at zero as static storage, and first uses 0 to mean that no mismatch was seen, so
   ids must start at 1. */
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    /* Later mismatches only raise fails, so first and firstreq keep describing the same earliest
       one. */
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_jumptable(void) {
  /* No branch stores 0xEE and no step expects it, so a switch that reaches neither a case nor the
     default is counted as a mismatch. */
  res = 0xEE;
#pragma switch jumptable
  /* The labels straddle 255/256, so both bytes of sel count: 257 is 0x0101 and must give 31, while
     1 shares its low byte and must reach the default. */
  switch (sel) {
  case 250U:
    res = 3;
    break;
  case 254U:
    res = 10;
    break;
  case 255U:
    res = 17;
    break;
  case 256U:
    res = 24;
    break;
  case 257U:
    res = 31;
    break;
  case 300U:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void run(void) {
  f_jumptable();
  /* Must be set before check(), which copies it to firstreq on the first mismatch. */
  req = 1;
  check();
}
/* Each step sets id, sel and e before run(), which reads all three; a stale e would report a false
   mismatch. */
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
  sel = 249U;
  e = 255;
  run();
  id = 5;
  sel = 250U;
  e = 3;
  run();
  id = 6;
  sel = 251U;
  e = 255;
  run();
  id = 7;
  sel = 253U;
  e = 255;
  run();
  id = 8;
  sel = 254U;
  e = 10;
  run();
  id = 9;
  sel = 255U;
  e = 17;
  run();
  id = 10;
  sel = 256U;
  e = 24;
  run();
  id = 11;
  sel = 257U;
  e = 31;
  run();
  id = 12;
  sel = 258U;
  e = 255;
  run();
  id = 13;
  sel = 299U;
  e = 255;
  run();
  id = 14;
  sel = 300U;
  e = 38;
  run();
  id = 15;
  sel = 301U;
  e = 255;
  run();
  id = 16;
  sel = 3063U;
  e = 255;
  run();
  id = 17;
  sel = 3305U;
  e = 255;
  run();
  id = 18;
  sel = 6760U;
  e = 255;
  run();
  id = 19;
  sel = 9648U;
  e = 255;
  run();
  id = 20;
  sel = 10310U;
  e = 255;
  run();
  id = 21;
  sel = 10886U;
  e = 255;
  run();
  id = 22;
  sel = 20584U;
  e = 255;
  run();
  id = 23;
  sel = 21514U;
  e = 255;
  run();
  id = 24;
  sel = 30756U;
  e = 255;
  run();
  id = 25;
  sel = 42596U;
  e = 255;
  run();
  id = 26;
  sel = 44666U;
  e = 255;
  run();
  id = 27;
  sel = 44686U;
  e = 255;
  run();
  id = 28;
  sel = 47346U;
  e = 255;
  run();
  id = 29;
  sel = 49092U;
  e = 255;
  run();
  id = 30;
  sel = 62713U;
  e = 255;
  run();
  id = 31;
  sel = 65034U;
  e = 255;
  run();
  id = 32;
  /* 65535 is 0xFFFF; its low byte equals label 255, yet the default value is expected. */
  sel = 65535U;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
