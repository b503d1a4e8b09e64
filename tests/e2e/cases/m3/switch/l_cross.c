/* switch over long: 6 cases, default (written by genswitch.py) */
long sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* Works on the one-byte res and e, so the width of sel matters only inside f. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* Set afresh on each call; no case and no default stores 0xEE, so a switch that takes no branch
     is caught in every step. */
  res = 0xEE;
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
  /* 255 is 0x000000FF and 256 is 0x00000100. Cases 254 to 257 are consecutive, yet they fall on
     both sides of a change in the second byte. */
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
void main(void) {
  id = 1;
  /* 2147483648 does not fit a 32-bit long, so the smallest value is reached by subtracting 1 from
     -2147483647. */
  sel = (-2147483647L - 1);
  e = 255;
  f();
  check();
  id = 2;
  sel = -2140451837L;
  e = 255;
  f();
  check();
  id = 3;
  sel = -1839681555L;
  e = 255;
  f();
  check();
  id = 4;
  sel = -1381783770L;
  e = 255;
  f();
  check();
  id = 5;
  sel = -1073909210L;
  e = 255;
  f();
  check();
  id = 6;
  sel = -1031173595L;
  e = 255;
  f();
  check();
  id = 7;
  sel = -871676973L;
  e = 255;
  f();
  check();
  id = 8;
  sel = -809111585L;
  e = 255;
  f();
  check();
  id = 9;
  sel = -781402985L;
  e = 255;
  f();
  check();
  id = 10;
  sel = -461865629L;
  e = 255;
  f();
  check();
  id = 11;
  sel = -448456916L;
  e = 255;
  f();
  check();
  id = 12;
  sel = -314953394L;
  e = 255;
  f();
  check();
  /* -1 is 0xFFFFFFFF and has the same low byte as case 255; the upper three bytes must be compared
     to reach the default. */
  id = 13;
  sel = -1L;
  e = 255;
  f();
  check();
  /* The low byte of 0 is that of 256, and in the next step the low byte of 1 is that of 257. Both
     must give 255, not 24 or 31. */
  id = 14;
  sel = 0L;
  e = 255;
  f();
  check();
  id = 15;
  sel = 1L;
  e = 255;
  f();
  check();
  id = 16;
  sel = 249L;
  e = 255;
  f();
  check();
  id = 17;
  sel = 250L;
  e = 3;
  f();
  check();
  id = 18;
  sel = 251L;
  e = 255;
  f();
  check();
  id = 19;
  sel = 253L;
  e = 255;
  f();
  check();
  id = 20;
  sel = 254L;
  e = 10;
  f();
  check();
  id = 21;
  sel = 255L;
  e = 17;
  f();
  check();
  id = 22;
  sel = 256L;
  e = 24;
  f();
  check();
  id = 23;
  sel = 257L;
  e = 31;
  f();
  check();
  id = 24;
  sel = 258L;
  e = 255;
  f();
  check();
  /* Steps 25 to 27 take 299, 300 and 301 around the case that stands apart from the others. */
  id = 25;
  sel = 299L;
  e = 255;
  f();
  check();
  id = 26;
  sel = 300L;
  e = 38;
  f();
  check();
  id = 27;
  sel = 301L;
  e = 255;
  f();
  check();
  id = 28;
  sel = 375485450L;
  e = 255;
  f();
  check();
  id = 29;
  sel = 1008851822L;
  e = 255;
  f();
  check();
  id = 30;
  sel = 2011662465L;
  e = 255;
  f();
  check();
  id = 31;
  sel = 2054243671L;
  e = 255;
  f();
  check();
  id = 32;
  sel = 2142650644L;
  e = 255;
  f();
  check();
  id = 33;
  sel = 2147483647L;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
