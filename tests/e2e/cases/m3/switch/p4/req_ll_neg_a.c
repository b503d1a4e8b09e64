/* switch over long long: 5 cases, under the requests none, simple, search, direct, speed, space, time (written by genswitch.py) */
/* OPTIONS qvgen: --ll=3 */
long long sel;
unsigned char sub, res, e, req, firstreq;
/* The step ids in main run from 1 to 32, leaving 0 in first free to mean no failure. No code
   clears these globals; they start at zero by the rules of C. */
unsigned int fails, first, id;
/* Keeps a total and the place of the earliest mismatch. If f_direct alone missed label 5, step 18
   would compare 238 with 24 and end with fails 1, first 18 and firstreq 4. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_none(void) {
  /* There is no default, so a selector without a label must leave this value alone. main expects
     it as 238, and none of the five cases stores it. */
  res = 0xEE;
  /* The five results rise by 7 in source order, from 3 to 31, so a wrong value in res also tells
     which branch was taken: 17 for sel 5 would mean the third case ran. */
  switch (sel) {
  case -1LL:
    res = 3;
    break;
  case -2LL:
    res = 10;
    break;
  /* This is -2^40, or 0xFFFFFF0000000000. Its low 32 bits are zero, so it can be recognised only
     by looking at the upper half of the selector. */
  case -1099511627776LL:
    res = 17;
    break;
  case 5LL:
    res = 24;
    break;
  /* This is 2^62, or 0x4000000000000000, where a single bit in the top byte is set. Every lower
     byte equals that of 0, so the top byte decides the match. */
  case 4611686018427387904LL:
    res = 31;
    break;
  }
}
void f_simple(void) {
  res = 0xEE;
#pragma switch simple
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
void f_search(void) {
  res = 0xEE;
#pragma switch search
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
void f_direct(void) {
  res = 0xEE;
#pragma switch direct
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
void f_speed(void) {
  res = 0xEE;
#pragma switch speed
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
void f_space(void) {
  res = 0xEE;
#pragma switch space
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
void f_time(void) {
  res = 0xEE;
#pragma switch time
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
/* One sel passes through all seven variants before main moves on. Each needs its own check
   straight after it, since the variants share res. */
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
  /* 9223372036854775808 doesn't fit a signed 64-bit type, so the minimum is formed as the negated
     maximum less 1. It differs from label 2^62 in the top byte only. */
  sel = (-9223372036854775807LL - 1);
  e = 238;
  run();
  id = 2;
  sel = -9155601824967161738LL;
  e = 238;
  run();
  id = 3;
  sel = -8026804849600580766LL;
  e = 238;
  run();
  id = 4;
  sel = -7569015743464860718LL;
  e = 238;
  run();
  id = 5;
  sel = -5754027591387497650LL;
  e = 238;
  run();
  id = 6;
  sel = -5727356929626601631LL;
  e = 238;
  run();
  id = 7;
  sel = -5346367822383924643LL;
  e = 238;
  run();
  id = 8;
  sel = -1271641425918856008LL;
  e = 238;
  run();
  /* -2^40 - 1 is 0xFFFFFEFFFFFFFFFF, whose low 32 bits are all ones like those of label -1.
     Comparing only that half would give 3 instead of 238. */
  id = 9;
  sel = -1099511627777LL;
  e = 238;
  run();
  id = 10;
  sel = -1099511627776LL;
  e = 17;
  run();
  id = 11;
  sel = -1099511627775LL;
  e = 238;
  run();
  id = 12;
  sel = -3LL;
  e = 238;
  run();
  id = 13;
  sel = -2LL;
  e = 10;
  run();
  id = 14;
  sel = -1LL;
  e = 3;
  run();
  /* 0 has no label, but its low 32 bits equal those of both -2^40 and 2^62. A result of 17 or 31
     here would mean that the upper half was not compared. */
  id = 15;
  sel = 0LL;
  e = 238;
  run();
  id = 16;
  sel = 1LL;
  e = 238;
  run();
  id = 17;
  sel = 4LL;
  e = 238;
  run();
  id = 18;
  sel = 5LL;
  e = 24;
  run();
  id = 19;
  sel = 6LL;
  e = 238;
  run();
  id = 20;
  sel = 460578224829559190LL;
  e = 238;
  run();
  id = 21;
  sel = 1193053947025885586LL;
  e = 238;
  run();
  id = 22;
  sel = 1455527795256938772LL;
  e = 238;
  run();
  id = 23;
  sel = 2389190865315078581LL;
  e = 238;
  run();
  id = 24;
  sel = 2621312408768533440LL;
  e = 238;
  run();
  id = 25;
  sel = 4572373320456238086LL;
  e = 238;
  run();
  /* Subtracting 1 from 2^62 turns all lower bits into ones, giving 0x3FFFFFFFFFFFFFFF. The low
     bytes then look like -1, yet the value has no label and must leave 238. */
  id = 26;
  sel = 4611686018427387903LL;
  e = 238;
  run();
  id = 27;
  sel = 4611686018427387904LL;
  e = 31;
  run();
  id = 28;
  sel = 4611686018427387905LL;
  e = 238;
  run();
  id = 29;
  sel = 5670119864726077069LL;
  e = 238;
  run();
  id = 30;
  sel = 7381482716210448764LL;
  e = 238;
  run();
  id = 31;
  sel = 7999398067001006770LL;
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
/* EXPECT nomessage:1380@gen = 17,38,59,80,101,122,143 */
/* EXPECT message:1380@gen-OG9S = 59 */
/* EXPECT nomessage:1380@gen-OG9S = 17,38,101,122 */
/* EXPECT nomessage:1380@gen-OG9S@K14M4 = 80 */
