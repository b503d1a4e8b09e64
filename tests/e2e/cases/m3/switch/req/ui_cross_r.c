/* switch over unsigned int: 6 cases, default, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
unsigned int sel;
unsigned char sub, res, e, req, firstreq;
/* fails and first rely on zero initialisation. Since 0 in first stands for no mismatch so far, a
   step must never use id 0. */
unsigned int fails, first, id;
/* Compares the latest res with e and records a difference; it changes neither, so run() can call
   it once for each switch function. */
void check(void) {
  if (res != e) {
    fails++;
    /* Only the earliest mismatch is kept, as an id and req pair that names both the selector step
       and the switch function. */
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_rangetable(void) {
  /* Resets the result left by the previous step, so an old correct value cannot hide a switch that
     stores nothing. */
  res = 0xEE;
#pragma switch rangetable
  /* Results rise by 7 from 3 to 38, so each label has its own value and a jump to the wrong case
     shows in res. */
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
/* The labels and results must stay identical to those in f_rangetable(), because main() gives a
   single e for all three functions. */
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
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
void f_locatedrange(void) {
  /* Without this reset, res would still hold what f_spacedrange() stored for the same sel, and a
     switch that did nothing would pass. */
  res = 0xEE;
#pragma switch locatedrange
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
/* Runs the three functions on one sel and e, checking after each because the next one overwrites
   res. One step can therefore add up to 3 to fails. */
void run(void) {
  f_rangetable();
  /* Numbers follow call order: 1 for rangetable, 2 for spacedrange, 3 for locatedrange. */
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
  /* 249 is one below the lowest label, and the steps up to 301 test each label and its close
     neighbours, such as 253 and 258 around the run 254 to 257. */
  sel = 249U;
  e = 255;
  run();
  id = 5;
  sel = 250U;
  e = 3;
  run();
  id = 6;
  sel = 251U;
  e = 255;
  run();
  id = 7;
  sel = 253U;
  e = 255;
  run();
  id = 8;
  sel = 254U;
  e = 10;
  run();
  id = 9;
  sel = 255U;
  e = 17;
  run();
  id = 10;
  sel = 256U;
  e = 24;
  run();
  id = 11;
  sel = 257U;
  e = 31;
  run();
  id = 12;
  sel = 258U;
  e = 255;
  run();
  id = 13;
  sel = 299U;
  e = 255;
  run();
  id = 14;
  sel = 300U;
  e = 38;
  run();
  id = 15;
  sel = 301U;
  e = 255;
  run();
  id = 16;
  /* From here to the end the selectors lie above the highest label, 300, so each one expects the
     default result 255. */
  sel = 4671U;
  e = 255;
  run();
  id = 17;
  sel = 5896U;
  e = 255;
  run();
  id = 18;
  sel = 10092U;
  e = 255;
  run();
  id = 19;
  sel = 15015U;
  e = 255;
  run();
  id = 20;
  sel = 17040U;
  e = 255;
  run();
  id = 21;
  sel = 21077U;
  e = 255;
  run();
  id = 22;
  sel = 34687U;
  e = 255;
  run();
  id = 23;
  sel = 38529U;
  e = 255;
  run();
  id = 24;
  sel = 42331U;
  e = 255;
  run();
  id = 25;
  sel = 44133U;
  e = 255;
  run();
  id = 26;
  sel = 50976U;
  e = 255;
  run();
  id = 27;
  sel = 51764U;
  e = 255;
  run();
  id = 28;
  sel = 57736U;
  e = 255;
  run();
  id = 29;
  sel = 59794U;
  e = 255;
  run();
  id = 30;
  sel = 62164U;
  e = 255;
  run();
  id = 31;
  sel = 64913U;
  e = 255;
  run();
  id = 32;
  sel = 65535U;
  e = 255;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,44,71 */
/* EXPECT nomessage:1380@gen-OG9S = 17,44,71 */
