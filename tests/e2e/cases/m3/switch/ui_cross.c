/* switch over unsigned int: 6 cases, default (written by genswitch.py) */
unsigned int sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
/* Compares one byte only, since f reports the chosen arm through res and not through the two-byte
   selector. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* The cases lie on both sides of 256, so the low byte alone cannot select an arm: 300 is 0x012C
   and shares its low byte with 44. */
void f(void) {
  res = 0xEE;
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
void main(void) {
  id = 1;
  sel = 0U;
  e = 255;
  f();
  check();
  /* 1 has the same low byte as case 257 (0x0101). Only the high byte sends it to default. */
  id = 2;
  sel = 1U;
  e = 255;
  f();
  check();
  id = 3;
  sel = 2U;
  e = 255;
  f();
  check();
  id = 4;
  sel = 249U;
  e = 255;
  f();
  check();
  id = 5;
  sel = 250U;
  e = 3;
  f();
  check();
  id = 6;
  sel = 251U;
  e = 255;
  f();
  check();
  id = 7;
  sel = 253U;
  e = 255;
  f();
  check();
  /* Steps 8 to 12 run from 254 to 258 without a gap. Between 255 (0x00FF) and 256 (0x0100) both
     bytes change, and the results must go 10, 17, 24, 31 and then 255. */
  id = 8;
  sel = 254U;
  e = 10;
  f();
  check();
  id = 9;
  sel = 255U;
  e = 17;
  f();
  check();
  id = 10;
  sel = 256U;
  e = 24;
  f();
  check();
  id = 11;
  sel = 257U;
  e = 31;
  f();
  check();
  id = 12;
  sel = 258U;
  e = 255;
  f();
  check();
  /* 299 and 301 miss on either side of 300, differing from it only in the low byte. */
  id = 13;
  sel = 299U;
  e = 255;
  f();
  check();
  id = 14;
  sel = 300U;
  e = 38;
  f();
  check();
  id = 15;
  sel = 301U;
  e = 255;
  f();
  check();
  id = 16;
  sel = 7189U;
  e = 255;
  f();
  check();
  id = 17;
  sel = 10340U;
  e = 255;
  f();
  check();
  id = 18;
  sel = 20279U;
  e = 255;
  f();
  check();
  id = 19;
  sel = 21976U;
  e = 255;
  f();
  check();
  id = 20;
  sel = 30499U;
  e = 255;
  f();
  check();
  id = 21;
  sel = 30829U;
  e = 255;
  f();
  check();
  id = 22;
  sel = 34880U;
  e = 255;
  f();
  check();
  id = 23;
  sel = 39710U;
  e = 255;
  f();
  check();
  id = 24;
  sel = 41287U;
  e = 255;
  f();
  check();
  id = 25;
  sel = 46268U;
  e = 255;
  f();
  check();
  id = 26;
  sel = 46664U;
  e = 255;
  f();
  check();
  id = 27;
  sel = 48311U;
  e = 255;
  f();
  check();
  id = 28;
  sel = 57635U;
  e = 255;
  f();
  check();
  id = 29;
  sel = 59645U;
  e = 255;
  f();
  check();
  id = 30;
  sel = 61334U;
  e = 255;
  f();
  check();
  id = 31;
  sel = 62497U;
  e = 255;
  f();
  check();
  /* 65535 is 0xFFFF, so its low byte equals that of case 255 and the high byte must rule the match
     out. */
  id = 32;
  sel = 65535U;
  e = 255;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
