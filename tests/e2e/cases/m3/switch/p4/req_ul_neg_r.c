/* switch over unsigned long: 5 cases, default, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e, req, firstreq;
/* first doubles as a flag: its zero start value means nothing has failed, so no probe may use 0 as
   its id. */
unsigned int fails, first, id;
/* A mismatch is counted every time, but its id and req are stored just once, so the first failure
   stays visible after later ones. */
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
  /* Reset before the switch, so that a result left by an earlier function cannot pass for this
     one's. Since the default writes 0xFF, a res of 0xEE means no arm ran. */
  res = 0xEE;
#pragma switch rangetable
  switch (sel) {
  case 4294967295UL:
    res = 3;
    break;
  case 4294967294UL:
    res = 10;
    break;
  /* 4294967096 is 2^32 - 200, the 32-bit pattern of -200. The three large labels share the high
     word 0xFFFF and differ in the low word, while 5 and 128 have a high word of 0. */
  case 4294967096UL:
    res = 17;
    break;
  case 5UL:
    res = 24;
    break;
  case 128UL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
  switch (sel) {
  case 4294967295UL:
    res = 3;
    break;
  case 4294967294UL:
    res = 10;
    break;
  case 4294967096UL:
    res = 17;
    break;
  case 5UL:
    res = 24;
    break;
  case 128UL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
  switch (sel) {
  case 4294967295UL:
    res = 3;
    break;
  case 4294967294UL:
    res = 10;
    break;
  case 4294967096UL:
    res = 17;
    break;
  case 5UL:
    res = 24;
    break;
  case 128UL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* All three functions hold the same labels and results, so a single e serves for every check here.
   req tells them apart, 1 to 3 in call order. */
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
  /* sel and e must both be set before run(), as nothing in run() changes them. */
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
  sel = 4UL;
  e = 255;
  run();
  id = 5;
  sel = 5UL;
  e = 24;
  run();
  id = 6;
  sel = 6UL;
  e = 255;
  run();
  id = 7;
  sel = 127UL;
  e = 255;
  run();
  id = 8;
  sel = 128UL;
  e = 31;
  run();
  id = 9;
  sel = 129UL;
  e = 255;
  run();
  id = 10;
  sel = 102832868UL;
  e = 255;
  run();
  id = 11;
  sel = 280757904UL;
  e = 255;
  run();
  id = 12;
  sel = 330920775UL;
  e = 255;
  run();
  id = 13;
  sel = 754479384UL;
  e = 255;
  run();
  id = 14;
  sel = 872664969UL;
  e = 255;
  run();
  id = 15;
  sel = 1197550045UL;
  e = 255;
  run();
  id = 16;
  sel = 1600405967UL;
  e = 255;
  run();
  id = 17;
  sel = 2006165518UL;
  e = 255;
  run();
  id = 18;
  sel = 2110574367UL;
  e = 255;
  run();
  id = 19;
  sel = 2162119227UL;
  e = 255;
  run();
  id = 20;
  sel = 2344133108UL;
  e = 255;
  run();
  id = 21;
  sel = 2431736615UL;
  e = 255;
  run();
  id = 22;
  sel = 3334642319UL;
  e = 255;
  run();
  id = 23;
  sel = 3574239034UL;
  e = 255;
  run();
  id = 24;
  sel = 3741127040UL;
  e = 255;
  run();
  id = 25;
  sel = 3758199274UL;
  e = 255;
  run();
  id = 26;
  /* One below the lowest of the large labels, so 255 is expected; the next probe hits the label
     and expects 17. */
  sel = 4294967095UL;
  e = 255;
  run();
  id = 27;
  sel = 4294967096UL;
  e = 17;
  run();
  id = 28;
  sel = 4294967097UL;
  e = 255;
  run();
  id = 29;
  sel = 4294967293UL;
  e = 255;
  run();
  id = 30;
  sel = 4294967294UL;
  e = 10;
  run();
  id = 31;
  /* The largest 32-bit value is itself a label here, so the top of the range gives 3 and not the
     default's 255. */
  sel = 4294967295UL;
  e = 3;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,41,65 */
/* EXPECT nomessage:1380@gen-OG9S = 17,41,65 */
