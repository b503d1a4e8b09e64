/* switch over int: 5 cases, default, under the requests jumptable (written by genswitch.py) */
int sel;
unsigned char sub, res, e, req, firstreq;
unsigned int fails, first, id;
/* Records the first failing id and the request in force, then only counts, because first is no
   longer 0. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
/* The labels are not in numeric order. As signed values they run -200, -2, -1, 5, 128, but as
   unsigned 16-bit values the negative ones come last, with -200 being 65336. */
void f_jumptable(void) {
  /* If no branch ran, 238 would remain and differ from any e set in main. */
  res = 0xEE;
#pragma switch jumptable
  switch (sel) {
  case -1:
    res = 3;
    break;
  case -2:
    res = 10;
    break;
  case -200:
    res = 17;
    break;
  case 5:
    res = 24;
    break;
  case 128:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* With a single request req is 1 at each check, so a nonzero firstreq adds nothing beyond first. */
void run(void) {
  f_jumptable();
  req = 1;
  check();
}
/* Runs 32 selectors from the lowest int to the highest, with the values next to each label
   included. */
void main(void) {
  id = 1;
  sel = (-32767 - 1);
  e = 255;
  run();
  id = 2;
  sel = -25437;
  e = 255;
  run();
  id = 3;
  sel = -24435;
  e = 255;
  run();
  id = 4;
  sel = -23053;
  e = 255;
  run();
  id = 5;
  sel = -18789;
  e = 255;
  run();
  id = 6;
  sel = -15313;
  e = 255;
  run();
  id = 7;
  sel = -15147;
  e = 255;
  run();
  id = 8;
  sel = -1866;
  e = 255;
  run();
  /* -201 and -199 surround case -200 and must reach default, while -200 itself gives 17. */
  id = 9;
  sel = -201;
  e = 255;
  run();
  id = 10;
  sel = -200;
  e = 17;
  run();
  id = 11;
  sel = -199;
  e = 255;
  run();
  id = 12;
  sel = -3;
  e = 255;
  run();
  id = 13;
  sel = -2;
  e = 10;
  run();
  id = 14;
  sel = -1;
  e = 3;
  run();
  id = 15;
  sel = 0;
  e = 255;
  run();
  id = 16;
  sel = 1;
  e = 255;
  run();
  id = 17;
  sel = 4;
  e = 255;
  run();
  id = 18;
  sel = 5;
  e = 24;
  run();
  id = 19;
  sel = 6;
  e = 255;
  run();
  id = 20;
  sel = 127;
  e = 255;
  run();
  /* 128 is positive in an int, although the same low byte read as signed char would be -128. */
  id = 21;
  sel = 128;
  e = 31;
  run();
  id = 22;
  sel = 129;
  e = 255;
  run();
  id = 23;
  sel = 5067;
  e = 255;
  run();
  id = 24;
  sel = 5803;
  e = 255;
  run();
  id = 25;
  sel = 8177;
  e = 255;
  run();
  id = 26;
  sel = 11799;
  e = 255;
  run();
  id = 27;
  sel = 21166;
  e = 255;
  run();
  id = 28;
  sel = 21530;
  e = 255;
  run();
  id = 29;
  sel = 27171;
  e = 255;
  run();
  id = 30;
  sel = 30622;
  e = 255;
  run();
  id = 31;
  sel = 31560;
  e = 255;
  run();
  id = 32;
  sel = 32767;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
