/* switch over unsigned long long: 5 cases, default, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
/* OPTIONS qvgen: --ll=3 */
unsigned long long sel;
/* res and e are compared as bytes, so 0xFF from a default branch and 255 from main are equal. */
unsigned char sub, res, e, req, firstreq;
/* id has to stay nonzero, because check reads first == 0 as "nothing recorded yet". */
unsigned int fails, first, id;
/* Adds to fails on each mismatch, while first and firstreq keep the values of the earliest one. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
/* With sel = 4294967296 this yields 24, and with sel = 0 it yields 0xFF, although both have the
   same low 32 bits. */
void f_rangetable(void) {
  /* The 0xEE preset differs from all values main expects, so a result left over from the previous
     function cannot pass for a new one. */
  res = 0xEE;
#pragma switch rangetable
  switch (sel) {
  case 250ULL:
    res = 3;
    break;
  case 255ULL:
    res = 10;
    break;
  case 256ULL:
    res = 17;
    break;
  case 4294967296ULL:
    res = 24;
    break;
  case 4294967551ULL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Must keep the same labels and results as its two siblings, since a single e serves all three. */
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
  switch (sel) {
  case 250ULL:
    res = 3;
    break;
  case 255ULL:
    res = 10;
    break;
  case 256ULL:
    res = 17;
    break;
  case 4294967296ULL:
    res = 24;
    break;
  case 4294967551ULL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Labels 255 and 4294967551 differ only in the upper 32 bits, so the full 64-bit value decides
   between 10 and 31. */
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
  switch (sel) {
  case 250ULL:
    res = 3;
    break;
  case 255ULL:
    res = 10;
    break;
  case 256ULL:
    res = 17;
    break;
  case 4294967296ULL:
    res = 24;
    break;
  case 4294967551ULL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
/* Numbers the requests locally: 1 is rangetable, 2 spacedrange and 3 locatedrange. Each number is
   assigned before its check, which copies it into firstreq on the first mismatch. */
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
/* Gives each of 33 selectors its id and expected result before calling run, which reads them
   through the globals. */
void main(void) {
  id = 1;
  sel = 0ULL;
  e = 255;
  run();
  id = 2;
  sel = 1ULL;
  e = 255;
  run();
  id = 3;
  sel = 2ULL;
  e = 255;
  run();
  /* 249 and 251 enclose case 250, so a range bound that is off by one shows up as 3 where 255 is
     expected. */
  id = 4;
  sel = 249ULL;
  e = 255;
  run();
  id = 5;
  sel = 250ULL;
  e = 3;
  run();
  id = 6;
  sel = 251ULL;
  e = 255;
  run();
  id = 7;
  sel = 254ULL;
  e = 255;
  run();
  id = 8;
  sel = 255ULL;
  e = 10;
  run();
  id = 9;
  sel = 256ULL;
  e = 17;
  run();
  id = 10;
  sel = 257ULL;
  e = 255;
  run();
  id = 11;
  sel = 4294967295ULL;
  e = 255;
  run();
  id = 12;
  sel = 4294967296ULL;
  e = 24;
  run();
  id = 13;
  sel = 4294967297ULL;
  e = 255;
  run();
  /* 2^32 + 254 lies one below the largest label, 2^32 + 255, and expects default. */
  id = 14;
  sel = 4294967550ULL;
  e = 255;
  run();
  id = 15;
  sel = 4294967551ULL;
  e = 31;
  run();
  id = 16;
  sel = 4294967552ULL;
  e = 255;
  run();
  /* From here the selectors are well above the last label and expect default, up to 2^64 - 1 at
     the end. */
  id = 17;
  sel = 347278067879842619ULL;
  e = 255;
  run();
  id = 18;
  sel = 1753064129782249268ULL;
  e = 255;
  run();
  id = 19;
  sel = 1892135172989685310ULL;
  e = 255;
  run();
  id = 20;
  sel = 2725579146919610140ULL;
  e = 255;
  run();
  id = 21;
  sel = 3956432094748556796ULL;
  e = 255;
  run();
  id = 22;
  sel = 4231691683683230025ULL;
  e = 255;
  run();
  id = 23;
  sel = 5305633975208565015ULL;
  e = 255;
  run();
  id = 24;
  sel = 7527076847642700190ULL;
  e = 255;
  run();
  id = 25;
  sel = 10963152940603778042ULL;
  e = 255;
  run();
  id = 26;
  sel = 13499197204542712929ULL;
  e = 255;
  run();
  id = 27;
  sel = 13680006280259553696ULL;
  e = 255;
  run();
  id = 28;
  sel = 14900136846313229979ULL;
  e = 255;
  run();
  id = 29;
  sel = 15343461585617374564ULL;
  e = 255;
  run();
  id = 30;
  sel = 15352796855455789413ULL;
  e = 255;
  run();
  id = 31;
  sel = 17514004821068329000ULL;
  e = 255;
  run();
  id = 32;
  sel = 18269974030476171199ULL;
  e = 255;
  run();
  id = 33;
  sel = 18446744073709551615ULL;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 18,42,66 */
/* EXPECT nomessage:1380@gen-OG9S = 18,42,66 */
