/* switch over int: 6 cases, default, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
int sel;
/* The result and its expected value are bytes, so default's 0xFF compares equal to 255. */
unsigned char sub, res, e, req, firstreq;
unsigned int fails, first, id;
/* Only the first mismatch fills first and firstreq, and later ones just raise fails. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
/* 254 to 257 form an unbroken run, but each value has its own result, so the four cannot be
   treated as one range with a common target. */
void f_rangetable(void) {
  /* The preset makes a missing store visible, because 238 is not an expected result for any
     selector in main. */
  res = 0xEE;
#pragma switch rangetable
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* The labels leave gaps at 251 to 253 and 258 to 299, and values in these gaps have to reach
   default. */
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Must agree with the other two variants for the same sel, as run checks all three against one e. */
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
  switch (sel) {
  case 250:
    res = 3;
    break;
  case 254:
    res = 10;
    break;
  case 255:
    res = 17;
    break;
  case 256:
    res = 24;
    break;
  case 257:
    res = 31;
    break;
  case 300:
    res = 38;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Tags the variants 1 to 3 in call order, setting the tag before check reads it. */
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
/* Uses 33 selectors: each label, its direct neighbours, the values around zero, both ends of int
   and scattered values outside the labels. */
void main(void) {
  id = 1;
  /* The subtraction keeps the expression in type int, since 32768 alone exceeds a 16-bit int. */
  sel = (-32767 - 1);
  e = 255;
  run();
  id = 2;
  sel = -26853;
  e = 255;
  run();
  id = 3;
  sel = -24753;
  e = 255;
  run();
  id = 4;
  sel = -24047;
  e = 255;
  run();
  id = 5;
  sel = -23394;
  e = 255;
  run();
  id = 6;
  sel = -22937;
  e = 255;
  run();
  id = 7;
  sel = -21198;
  e = 255;
  run();
  id = 8;
  sel = -17089;
  e = 255;
  run();
  id = 9;
  sel = -6498;
  e = 255;
  run();
  id = 10;
  sel = -2469;
  e = 255;
  run();
  id = 11;
  sel = -1;
  e = 255;
  run();
  id = 12;
  sel = 0;
  e = 255;
  run();
  id = 13;
  sel = 1;
  e = 255;
  run();
  id = 14;
  sel = 249;
  e = 255;
  run();
  id = 15;
  sel = 250;
  e = 3;
  run();
  id = 16;
  sel = 251;
  e = 255;
  run();
  id = 17;
  sel = 253;
  e = 255;
  run();
  id = 18;
  sel = 254;
  e = 10;
  run();
  id = 19;
  sel = 255;
  e = 17;
  run();
  /* 256 is the first label with a nonzero high byte. Its low byte is 0, so the high byte must take
     part in the match to tell it from selector 0. */
  id = 20;
  sel = 256;
  e = 24;
  run();
  id = 21;
  sel = 257;
  e = 31;
  run();
  id = 22;
  sel = 258;
  e = 255;
  run();
  id = 23;
  sel = 299;
  e = 255;
  run();
  id = 24;
  sel = 300;
  e = 38;
  run();
  id = 25;
  sel = 301;
  e = 255;
  run();
  /* Selectors from here on are beyond the last label and expect 255. */
  id = 26;
  sel = 6590;
  e = 255;
  run();
  id = 27;
  sel = 9061;
  e = 255;
  run();
  id = 28;
  sel = 13797;
  e = 255;
  run();
  id = 29;
  sel = 14696;
  e = 255;
  run();
  id = 30;
  sel = 16406;
  e = 255;
  run();
  id = 31;
  sel = 22717;
  e = 255;
  run();
  id = 32;
  sel = 22817;
  e = 255;
  run();
  id = 33;
  sel = 32767;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,44,71 */
/* EXPECT nomessage:1380@gen-OG9S = 17,44,71 */
