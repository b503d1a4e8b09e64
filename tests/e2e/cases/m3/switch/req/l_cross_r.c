/* switch over long: 6 cases, default, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
long sel;
/* e holds one expected value for all three switches, so main sets it once per sel and run leaves
   it alone. */
unsigned char sub, res, e, req, firstreq;
unsigned int fails, first, id;
/* With three requests and 33 ids fails can reach 99 at most, so the counter cannot wrap to 0 and
   hide failures. */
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
  /* A value that no arm stores, so a switch that falls through to its end without running an arm
     is caught by check. */
  res = 0xEE;
#pragma switch rangetable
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
  case 256L:
    res = 24;
    break;
  case 257L:
    res = 31;
    break;
  case 300L:
    res = 38;
    break;
  /* Covers the gaps between the labels too: 253 and 299 lie inside 250 to 300 but give 0xFF. */
  default:
    res = 0xFF;
    break;
  }
}
/* Must keep the same labels and results as f_rangetable, because both are checked against the same
   e. */
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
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
void f_locatedrange(void) {
  /* Clears the result of f_spacedrange, which would otherwise pass for the answer of this switch. */
  res = 0xEE;
#pragma switch locatedrange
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
/* Gives each switch its own check. If only the second one fails, fails grows by 1 and firstreq
   becomes 2, provided nothing failed earlier. */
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
  /* Lowest 32-bit long, formed by subtraction since its magnitude is one more than a long can
     hold. */
  sel = (-2147483647L - 1);
  e = 255;
  run();
  id = 2;
  sel = -2072834217L;
  e = 255;
  run();
  id = 3;
  sel = -2031259091L;
  e = 255;
  run();
  id = 4;
  sel = -1403237829L;
  e = 255;
  run();
  id = 5;
  sel = -1308309205L;
  e = 255;
  run();
  id = 6;
  sel = -1303217276L;
  e = 255;
  run();
  id = 7;
  sel = -1261485925L;
  e = 255;
  run();
  id = 8;
  sel = -1057656591L;
  e = 255;
  run();
  id = 9;
  sel = -907964922L;
  e = 255;
  run();
  id = 10;
  sel = -785568047L;
  e = 255;
  run();
  id = 11;
  sel = -524298972L;
  e = 255;
  run();
  id = 12;
  sel = -357645613L;
  e = 255;
  run();
  id = 13;
  sel = -1L;
  e = 255;
  run();
  id = 14;
  sel = 0L;
  e = 255;
  run();
  id = 15;
  /* 1 and 257 (0x0101) differ only in the second byte, so this must give 255 and not 31. */
  sel = 1L;
  e = 255;
  run();
  id = 16;
  sel = 249L;
  e = 255;
  run();
  id = 17;
  sel = 250L;
  e = 3;
  run();
  id = 18;
  sel = 251L;
  e = 255;
  run();
  id = 19;
  sel = 253L;
  e = 255;
  run();
  id = 20;
  /* Four adjacent cases start here, 254 to 257, expecting 10, 17, 24 and 31 in turn. */
  sel = 254L;
  e = 10;
  run();
  id = 21;
  sel = 255L;
  e = 17;
  run();
  id = 22;
  sel = 256L;
  e = 24;
  run();
  id = 23;
  sel = 257L;
  e = 31;
  run();
  id = 24;
  sel = 258L;
  e = 255;
  run();
  id = 25;
  sel = 299L;
  e = 255;
  run();
  id = 26;
  sel = 300L;
  e = 38;
  run();
  id = 27;
  sel = 301L;
  e = 255;
  run();
  id = 28;
  /* The last probes lie far above 300 and have nonzero upper words, so they must take the default. */
  sel = 816922486L;
  e = 255;
  run();
  id = 29;
  sel = 1752314051L;
  e = 255;
  run();
  id = 30;
  sel = 2116342062L;
  e = 255;
  run();
  id = 31;
  sel = 2142050983L;
  e = 255;
  run();
  id = 32;
  sel = 2142946645L;
  e = 255;
  run();
  id = 33;
  sel = 2147483647L;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,44,71 */
/* EXPECT nomessage:1380@gen-OG9S = 17,44,71 */
