/* switch over int: 5 cases, under the requests jumptable (written by genswitch.py) */
int sel;
/* check compares res with e, the value main expects; req numbers the switch request being checked,
   and firstreq keeps that number for the first mismatch. */
unsigned char sub, res, e, req, firstreq;
unsigned int fails, first, id;
/* Counts each mismatch but records only the first: ids start at 1, so first == 0 means nothing has
   failed yet. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_jumptable(void) {
  /* There is no default, so a sel without a case returns with this 0xEE (238) still in res. */
  res = 0xEE;
#pragma switch jumptable
  switch (sel) {
  case 0:
    res = 3;
    break;
  case 1000:
    res = 10;
    break;
  /* As a 16-bit pattern this is 0x9C40, or 40000 unsigned, so the label lies below 0 only when
     compared as signed. */
  case -25536:
    res = 17;
    break;
  case -1:
    res = 24;
    break;
  case 7:
    res = 31;
    break;
  }
}
void run(void) {
  f_jumptable();
  req = 1;
  check();
}
void main(void) {
  id = 1;
  /* Lowest 16-bit int, written as a subtraction because 32768 does not fit in int and -32768 would
     have type long. */
  sel = (-32767 - 1);
  e = 238;
  run();
  id = 2;
  sel = -32645;
  e = 238;
  run();
  id = 3;
  sel = -27341;
  e = 238;
  run();
  id = 4;
  sel = -27104;
  e = 238;
  run();
  id = 5;
  /* -25537, -25536 and -25535 bracket the lowest case: 238, 17, 238. */
  sel = -25537;
  e = 238;
  run();
  id = 6;
  sel = -25536;
  e = 17;
  run();
  id = 7;
  sel = -25535;
  e = 238;
  run();
  id = 8;
  sel = -12379;
  e = 238;
  run();
  id = 9;
  sel = -8534;
  e = 238;
  run();
  id = 10;
  sel = -8515;
  e = 238;
  run();
  id = 11;
  sel = -5344;
  e = 238;
  run();
  id = 12;
  sel = -3610;
  e = 238;
  run();
  id = 13;
  sel = -2368;
  e = 238;
  run();
  id = 14;
  sel = -1033;
  e = 238;
  run();
  id = 15;
  sel = -2;
  e = 238;
  run();
  id = 16;
  sel = -1;
  e = 24;
  run();
  id = 17;
  sel = 0;
  e = 3;
  run();
  id = 18;
  sel = 1;
  e = 238;
  run();
  id = 19;
  sel = 6;
  e = 238;
  run();
  id = 20;
  sel = 7;
  e = 31;
  run();
  id = 21;
  sel = 8;
  e = 238;
  run();
  id = 22;
  sel = 999;
  e = 238;
  run();
  id = 23;
  sel = 1000;
  e = 10;
  run();
  id = 24;
  sel = 1001;
  e = 238;
  run();
  id = 25;
  sel = 2291;
  e = 238;
  run();
  id = 26;
  sel = 4588;
  e = 238;
  run();
  id = 27;
  sel = 5827;
  e = 238;
  run();
  id = 28;
  sel = 9128;
  e = 238;
  run();
  id = 29;
  sel = 23112;
  e = 238;
  run();
  id = 30;
  sel = 28269;
  e = 238;
  run();
  id = 31;
  sel = 32767;
  e = 238;
  run();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */
