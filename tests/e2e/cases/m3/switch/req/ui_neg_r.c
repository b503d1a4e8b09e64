/* switch over unsigned int: 5 cases, default, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
unsigned int sel;
unsigned char sub, res, e, req, firstreq;
/* The record starts out as zero, and 0 in first means it is still free, so step ids begin at 1. */
unsigned int fails, first, id;
/* Shared by all three switch functions; it tells them apart only through req, which run() updates
   before each call. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
/* Maps sel to res through the rangetable request. The result depends on nothing else, so the same
   sel must give the same res in the other two functions. */
void f_rangetable(void) {
  res = 0xEE;
#pragma switch rangetable
  /* Source order is unrelated to value order: the lowest label, 5, comes fourth and the highest,
     65535, first. */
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
  /* Takes the wide gaps too, such as 129 to 65335 between the labels 128 and 65336. */
  default:
    res = 0xFF;
    break;
  }
}
void f_spacedrange(void) {
  /* Clears the value f_rangetable() left for the same selector, which would otherwise count as a
     pass. */
  res = 0xEE;
#pragma switch spacedrange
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
/* Any change to a label or result here must also be made in the other two functions and in the e
   values of main(). */
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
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
/* One selector step gives three checks, each straight after its own function because res is
   shared. */
void run(void) {
  f_rangetable();
  req = 1;
  check();
  f_spacedrange();
  req = 2;
  check();
  f_locatedrange();
  /* If the first mismatch comes from f_locatedrange(), firstreq ends up as 3 and first holds the
     step's id. */
  req = 3;
  check();
}
/* Steps go upward through sel, testing each label with the values next to it, plus scattered
   values in the gap between 129 and 65335. */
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
  sel = 128U;
  e = 31;
  run();
  id = 9;
  sel = 129U;
  e = 255;
  run();
  id = 10;
  sel = 184U;
  e = 255;
  run();
  id = 11;
  sel = 6102U;
  e = 255;
  run();
  id = 12;
  sel = 6731U;
  e = 255;
  run();
  id = 13;
  sel = 15809U;
  e = 255;
  run();
  id = 14;
  sel = 22249U;
  e = 255;
  run();
  id = 15;
  sel = 26330U;
  e = 255;
  run();
  id = 16;
  sel = 27433U;
  e = 255;
  run();
  id = 17;
  sel = 28924U;
  e = 255;
  run();
  id = 18;
  sel = 34670U;
  e = 255;
  run();
  id = 19;
  sel = 37802U;
  e = 255;
  run();
  id = 20;
  sel = 42398U;
  e = 255;
  run();
  id = 21;
  sel = 46957U;
  e = 255;
  run();
  id = 22;
  sel = 47911U;
  e = 255;
  run();
  id = 23;
  sel = 48488U;
  e = 255;
  run();
  id = 24;
  sel = 55025U;
  e = 255;
  run();
  id = 25;
  sel = 59878U;
  e = 255;
  run();
  id = 26;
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
  /* 65533 is one below the pair 65534 and 65535, so it must reach the default although the next
     two steps match. */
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
/* EXPECT nomessage:1380@gen = 17,41,65 */
/* EXPECT nomessage:1380@gen-OG9S = 17,41,65 */
