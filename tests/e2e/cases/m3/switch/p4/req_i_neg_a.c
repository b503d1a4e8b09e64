/* switch over int: 5 cases, default, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
int sel;
unsigned char sub, res, e, req, firstreq;
unsigned int fails, first, id;
/* Called once after each variant. The first mismatch records both the step and the variant, so a
   wrong result from f_direct in step 12 would leave first at 12 and firstreq at 4. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      /* Stored under the same test as first, so the two describe the same failure; req must hold
         the number of the variant just run. */
      firstreq = req;
    }
  }
}
void f_none(void) {
  res = 0xEE;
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
/* The variants repeat the same cases and results, so one e holds for all of them; a change to a
   case here has to be made in every variant and in main. */
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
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
void f_search(void) {
  /* Each variant presets res itself, so a correct result from the variant before cannot hide a
     switch that takes no branch. */
  res = 0xEE;
#pragma switch search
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
/* The five cases are spread over -200 to 128, a span of 329 values, so this request meets a case
   set with wide gaps. */
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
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
void f_speed(void) {
  res = 0xEE;
#pragma switch speed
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
/* As in the other variants, the cases are out of numeric order, with -1 before -2 and -200. */
void f_space(void) {
  res = 0xEE;
#pragma switch space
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
/* The last variant, reported as 7 in firstreq. */
void f_time(void) {
  res = 0xEE;
#pragma switch time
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
/* Puts the current sel through all seven variants. They read sel without changing it, so each one
   sees the same input. */
void run(void) {
  f_none();
  /* Set after the variant has run but before check, which copies it on the first failure. */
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
/* Each step sets id, sel and e before run; with 32 steps and seven variants, check is called 224
   times. */
void main(void) {
  id = 1;
  sel = (-32767 - 1);
  e = 255;
  run();
  id = 2;
  sel = -31262;
  e = 255;
  run();
  id = 3;
  sel = -21913;
  e = 255;
  run();
  id = 4;
  sel = -18158;
  e = 255;
  run();
  id = 5;
  sel = -14716;
  e = 255;
  run();
  id = 6;
  sel = -14239;
  e = 255;
  run();
  id = 7;
  sel = -10419;
  e = 255;
  run();
  id = 8;
  sel = -9520;
  e = 255;
  run();
  id = 9;
  sel = -8100;
  e = 255;
  run();
  id = 10;
  sel = -6234;
  e = 255;
  run();
  /* Steps 11 to 13 try -201, -200 and -199; only -200 is a case, so in each variant the results
     must be 255, 17, 255. */
  id = 11;
  sel = -201;
  e = 255;
  run();
  id = 12;
  sel = -200;
  e = 17;
  run();
  id = 13;
  sel = -199;
  e = 255;
  run();
  id = 14;
  sel = -3;
  e = 255;
  run();
  id = 15;
  sel = -2;
  e = 10;
  run();
  id = 16;
  sel = -1;
  e = 3;
  run();
  id = 17;
  sel = 0;
  e = 255;
  run();
  id = 18;
  sel = 1;
  e = 255;
  run();
  id = 19;
  sel = 4;
  e = 255;
  run();
  id = 20;
  sel = 5;
  e = 24;
  run();
  id = 21;
  sel = 6;
  e = 255;
  run();
  id = 22;
  sel = 127;
  e = 255;
  run();
  /* 128 must give 31 while 127 and 129 around it reach the default. */
  id = 23;
  sel = 128;
  e = 31;
  run();
  id = 24;
  sel = 129;
  e = 255;
  run();
  id = 25;
  sel = 3997;
  e = 255;
  run();
  id = 26;
  sel = 12249;
  e = 255;
  run();
  id = 27;
  sel = 14395;
  e = 255;
  run();
  id = 28;
  sel = 26509;
  e = 255;
  run();
  id = 29;
  sel = 28089;
  e = 255;
  run();
  id = 30;
  sel = 29536;
  e = 255;
  run();
  id = 31;
  sel = 31875;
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
/* EXPECT nomessage:1380@gen = 16,40,64,88,112,136,160 */
/* EXPECT message:1380@gen-OG9S = 64 */
/* EXPECT nomessage:1380@gen-OG9S = 16,40,112,136 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 88 */
