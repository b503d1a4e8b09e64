/* switch over unsigned int: 5 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
unsigned int sel;
unsigned char sub, res, e, req, firstreq;
/* As file-scope objects these start at zero, and the code relies on it: fails counts up from 0,
   and first holding 0 means no mismatch has been recorded yet. */
unsigned int fails, first, id;
/* Compares the latest res with e, so it has to run after each switch function and before the next
   one overwrites res. */
void check(void) {
  if (res != e) {
    fails++;
    /* Only the earliest mismatch is kept, which works because main numbers its probes from 1. If
       id 5 fails under req 3, first stays 5 and firstreq stays 3 whatever fails later, while fails
       keeps counting. */
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_none(void) {
  /* 0xEE is neither a case result nor the default's 0xFF. A switch that reaches no arm therefore
     shows as 238 instead of inheriting a correct res from the function run before it. */
  res = 0xEE;
  switch (sel) {
  case 65535U:
    res = 3;
    break;
  case 65534U:
    res = 10;
    break;
  /* With a 2-byte unsigned int, 65336 is 65536 - 200, the bit pattern of -200; 65535 and 65534
     likewise match -1 and -2. Compared as unsigned, all three lie above 5 and 128. */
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
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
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
void f_search(void) {
  res = 0xEE;
#pragma switch search
  /* Message 1380 is expected here under gen-OG9S, while plain gen expects it on none of the seven
     switches. */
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
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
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
void f_speed(void) {
  res = 0xEE;
#pragma switch speed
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
void f_space(void) {
  res = 0xEE;
#pragma switch space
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
void f_time(void) {
  res = 0xEE;
#pragma switch time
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
/* Passes one sel through all seven functions. req follows the call order and must change before
   check(), which copies it into firstreq. */
void run(void) {
  f_none();
  req = 1;
  check();
  f_simple();
  req = 2;
  check();
  f_search();
  req = 3;
  check();
  f_direct();
  req = 4;
  check();
  f_speed();
  req = 5;
  check();
  f_space();
  req = 6;
  check();
  f_time();
  req = 7;
  check();
}
void main(void) {
  id = 1;
  /* 0 is also the value that follows 65535 when 16 bits wrap, so it must reach the default. */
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
  sel = 3489U;
  e = 255;
  run();
  id = 11;
  sel = 7846U;
  e = 255;
  run();
  id = 12;
  sel = 12873U;
  e = 255;
  run();
  id = 13;
  sel = 13535U;
  e = 255;
  run();
  id = 14;
  sel = 13838U;
  e = 255;
  run();
  id = 15;
  sel = 15760U;
  e = 255;
  run();
  id = 16;
  sel = 23499U;
  e = 255;
  run();
  id = 17;
  sel = 31872U;
  e = 255;
  run();
  id = 18;
  sel = 32676U;
  e = 255;
  run();
  id = 19;
  sel = 39975U;
  e = 255;
  run();
  id = 20;
  sel = 42161U;
  e = 255;
  run();
  id = 21;
  sel = 45994U;
  e = 255;
  run();
  id = 22;
  sel = 54025U;
  e = 255;
  run();
  id = 23;
  sel = 55558U;
  e = 255;
  run();
  id = 24;
  sel = 60838U;
  e = 255;
  run();
  id = 25;
  sel = 64670U;
  e = 255;
  run();
  id = 26;
  /* 65335, 65336 and 65337 bracket a case: only the middle one may give 17, its neighbours give
     255. */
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
/* EXPECT nomessage:1380@gen = 16,40,64,88,112,136,160 */
/* EXPECT message:1380@gen-OG9S = 64 */
/* EXPECT nomessage:1380@gen-OG9S = 16,40,112,136 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 88 */
