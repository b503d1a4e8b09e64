/* switch over long: 6 cases, default, under the requests jumptable (written by genswitch.py) */
long sel;
unsigned char sub, res, e, req, firstreq;
/* id is set by main before each run; first copies it on the first mismatch, and 0 there means no
   mismatch so far. */
unsigned int fails, first, id;
/* Later mismatches only raise fails, because first is no longer 0 once an id has been stored. */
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
  /* Marks res as not yet written: the cases give 3 to 38 and the default 0xFF, so a remaining 0xEE
     means that no arm ran. */
  res = 0xEE;
#pragma switch jumptable
  switch (sel) {
  case 250L:
    res = 3;
    break;
  case 254L:
    res = 10;
    break;
  case 255L:
    res = 17;
    break;
  /* First label with a nonzero second byte (0x0100); its low byte is 0, the same as that of sel 0. */
  case 256L:
    res = 24;
    break;
  case 257L:
    res = 31;
    break;
  case 300L:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* req is set after the switch but before check, which may copy it to firstreq. */
void run(void) {
  f_jumptable();
  req = 1;
  check();
}
void main(void) {
  id = 1;
  sel = (-2147483647L - 1);
  e = 255;
  run();
  id = 2;
  sel = -1856951454L;
  e = 255;
  run();
  id = 3;
  sel = -1717176309L;
  e = 255;
  run();
  id = 4;
  sel = -1264707436L;
  e = 255;
  run();
  id = 5;
  sel = -1142451728L;
  e = 255;
  run();
  id = 6;
  sel = -994513873L;
  e = 255;
  run();
  id = 7;
  sel = -785759355L;
  e = 255;
  run();
  id = 8;
  sel = -471118075L;
  e = 255;
  run();
  id = 9;
  sel = -103311293L;
  e = 255;
  run();
  id = 10;
  /* The probes -1, 0 and 1 have the low bytes of 255, 256 and 257, yet must reach the default,
     which takes a compare of the full long. */
  sel = -1L;
  e = 255;
  run();
  id = 11;
  sel = 0L;
  e = 255;
  run();
  id = 12;
  sel = 1L;
  e = 255;
  run();
  id = 13;
  sel = 249L;
  e = 255;
  run();
  id = 14;
  sel = 250L;
  e = 3;
  run();
  id = 15;
  sel = 251L;
  e = 255;
  run();
  id = 16;
  sel = 253L;
  e = 255;
  run();
  id = 17;
  sel = 254L;
  e = 10;
  run();
  id = 18;
  sel = 255L;
  e = 17;
  run();
  id = 19;
  sel = 256L;
  e = 24;
  run();
  id = 20;
  sel = 257L;
  e = 31;
  run();
  id = 21;
  sel = 258L;
  e = 255;
  run();
  id = 22;
  sel = 299L;
  e = 255;
  run();
  id = 23;
  /* 299, 300 and 301 bracket the top case: 255, 38, 255. */
  sel = 300L;
  e = 38;
  run();
  id = 24;
  sel = 301L;
  e = 255;
  run();
  id = 25;
  sel = 91284065L;
  e = 255;
  run();
  id = 26;
  sel = 504305481L;
  e = 255;
  run();
  id = 27;
  sel = 1177374578L;
  e = 255;
  run();
  id = 28;
  sel = 1178110134L;
  e = 255;
  run();
  id = 29;
  sel = 1182725938L;
  e = 255;
  run();
  id = 30;
  sel = 1230254290L;
  e = 255;
  run();
  id = 31;
  sel = 1325259034L;
  e = 255;
  run();
  id = 32;
  sel = 1675467758L;
  e = 255;
  run();
  id = 33;
  /* Highest 32-bit long, the upper end of the range. */
  sel = 2147483647L;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
