/* switch over long long: 5 cases, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
/* OPTIONS qvgen: --ll=3 */
long long sel;
unsigned char sub, res, e, req, firstreq;
/* Zero in first is reserved for the state without failures, so a new step in main needs a nonzero
   id. The ids should also stay distinct, or first would no longer identify a step. */
unsigned int fails, first, id;
/* Called once for each variant, so one selector can add up to 3 to fails. Only the earliest
   mismatch sets first and firstreq. */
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
  /* Clears the previous variant's answer and doubles as the result for no match, which main writes
     as 238. Without it a switch that matched nothing would inherit a correct value from the call
     before. */
  res = 0xEE;
#pragma switch rangetable
  /* The labels reach from -2^40 to 2^62, so the distance between the lowest and the highest needs
     more than 32 bits. The case order is not numeric either: -1 stands before -2, and -2^40 comes
     third. */
  switch (sel) {
  case -1LL:
    res = 3;
    break;
  case -2LL:
    res = 10;
    break;
  case -1099511627776LL:
    res = 17;
    break;
  case 5LL:
    res = 24;
    break;
  case 4611686018427387904LL:
    res = 31;
    break;
  }
}
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
  switch (sel) {
  case -1LL:
    res = 3;
    break;
  case -2LL:
    res = 10;
    break;
  case -1099511627776LL:
    res = 17;
    break;
  case 5LL:
    res = 24;
    break;
  case 4611686018427387904LL:
    res = 31;
    break;
  }
}
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
  switch (sel) {
  case -1LL:
    res = 3;
    break;
  case -2LL:
    res = 10;
    break;
  case -1099511627776LL:
    res = 17;
    break;
  case 5LL:
    res = 24;
    break;
  case 4611686018427387904LL:
    res = 31;
    break;
  }
}
/* The variants differ only in their switch request, so a mismatch limited to one of them is told
   apart by the req stored just before check. */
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
  /* Formed by subtraction because the magnitude of the lowest 64-bit value is one more than the
     largest signed literal. */
  sel = (-9223372036854775807LL - 1);
  e = 238;
  run();
  id = 2;
  sel = -8730637504042227795LL;
  e = 238;
  run();
  id = 3;
  sel = -7375032373607662354LL;
  e = 238;
  run();
  id = 4;
  sel = -6961058085653333116LL;
  e = 238;
  run();
  id = 5;
  sel = -4636163650164100429LL;
  e = 238;
  run();
  id = 6;
  sel = -1205679316314341726LL;
  e = 238;
  run();
  id = 7;
  sel = -875303813793660138LL;
  e = 238;
  run();
  id = 8;
  sel = -526896278373537188LL;
  e = 238;
  run();
  id = 9;
  sel = -512404607676115017LL;
  e = 238;
  run();
  id = 10;
  sel = -67975212958441110LL;
  e = 238;
  run();
  /* Three neighbours around the lowest label: -2^40 - 1 and -2^40 + 1 must keep 238, and -2^40
     itself gives 17. The step down to the first changes every one of the lower five bytes from
     0x00 to 0xFF. */
  id = 11;
  sel = -1099511627777LL;
  e = 238;
  run();
  id = 12;
  sel = -1099511627776LL;
  e = 17;
  run();
  id = 13;
  sel = -1099511627775LL;
  e = 238;
  run();
  id = 14;
  sel = -3LL;
  e = 238;
  run();
  id = 15;
  sel = -2LL;
  e = 10;
  run();
  id = 16;
  sel = -1LL;
  e = 3;
  run();
  /* 0 lies directly above label -1, and in 64 bits all ones become all zeros between them. It must
     match nothing, although its low five bytes equal those of -2^40. */
  id = 17;
  sel = 0LL;
  e = 238;
  run();
  id = 18;
  sel = 1LL;
  e = 238;
  run();
  id = 19;
  sel = 4LL;
  e = 238;
  run();
  id = 20;
  sel = 5LL;
  e = 24;
  run();
  id = 21;
  sel = 6LL;
  e = 238;
  run();
  id = 22;
  sel = 2431818486591183547LL;
  e = 238;
  run();
  id = 23;
  sel = 2788467054371052476LL;
  e = 238;
  run();
  id = 24;
  sel = 3018892442632091134LL;
  e = 238;
  run();
  id = 25;
  sel = 3359315235558791017LL;
  e = 238;
  run();
  id = 26;
  sel = 4611686018427387903LL;
  e = 238;
  run();
  id = 27;
  sel = 4611686018427387904LL;
  e = 31;
  run();
  /* 2^62 + 1 differs from the highest label in its lowest bit alone, so a compare that stopped
     after the upper bytes would wrongly give 31. */
  id = 28;
  sel = 4611686018427387905LL;
  e = 238;
  run();
  id = 29;
  sel = 5942705509593733106LL;
  e = 238;
  run();
  id = 30;
  sel = 7995910209881623635LL;
  e = 238;
  run();
  id = 31;
  sel = 8244410937887718316LL;
  e = 238;
  run();
  id = 32;
  sel = 9223372036854775807LL;
  e = 238;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 18,39,60 */
/* EXPECT nomessage:1380@gen-OG9S = 18,39,60 */
