/* switch over signed char: 5 cases (written by genswitch.py) */
signed char sel;
unsigned char sub, res, e;
/* C clears file-scope objects, so fails and first begin at 0; ids begin at 1, so 0 in first means
   no mismatch so far. */
unsigned int fails, first, id;
/* Compares what f left in res with e, so it must follow f and run before main moves on to the next
   id. */
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void f(void) {
  /* There is no default, so a sel outside 10 to 14 leaves this preset in place; 0xEE is the 238
     that main expects for those values. */
  res = 0xEE;
  switch (sel) {
  case 10:
    res = 3;
    break;
  case 11:
    res = 10;
    break;
  case 12:
    res = 17;
    break;
  case 13:
    res = 24;
    break;
  case 14:
    res = 31;
    break;
  }
}
void main(void) {
  id = 1;
  sel = (-127 - 1);
  e = 238;
  f();
  check();
  id = 2;
  sel = -124;
  e = 238;
  f();
  check();
  id = 3;
  sel = -110;
  e = 238;
  f();
  check();
  id = 4;
  sel = -96;
  e = 238;
  f();
  check();
  id = 5;
  sel = -79;
  e = 238;
  f();
  check();
  id = 6;
  sel = -78;
  e = 238;
  f();
  check();
  id = 7;
  sel = -41;
  e = 238;
  f();
  check();
  id = 8;
  sel = -1;
  e = 238;
  f();
  check();
  id = 9;
  sel = 0;
  e = 238;
  f();
  check();
  id = 10;
  sel = 1;
  e = 238;
  f();
  check();
  /* The values 9 here and 15 in step 17 lie just outside the run of cases, so a range test that is
     off by one at either end shows as a mismatch. */
  id = 11;
  sel = 9;
  e = 238;
  f();
  check();
  id = 12;
  sel = 10;
  e = 3;
  f();
  check();
  id = 13;
  sel = 11;
  e = 10;
  f();
  check();
  id = 14;
  sel = 12;
  e = 17;
  f();
  check();
  id = 15;
  sel = 13;
  e = 24;
  f();
  check();
  id = 16;
  sel = 14;
  e = 31;
  f();
  check();
  id = 17;
  sel = 15;
  e = 238;
  f();
  check();
  id = 18;
  sel = 24;
  e = 238;
  f();
  check();
  id = 19;
  sel = 28;
  e = 238;
  f();
  check();
  id = 20;
  sel = 36;
  e = 238;
  f();
  check();
  id = 21;
  sel = 46;
  e = 238;
  f();
  check();
  id = 22;
  sel = 47;
  e = 238;
  f();
  check();
  id = 23;
  sel = 52;
  e = 238;
  f();
  check();
  id = 24;
  sel = 67;
  e = 238;
  f();
  check();
  id = 25;
  sel = 74;
  e = 238;
  f();
  check();
  id = 26;
  sel = 109;
  e = 238;
  f();
  check();
  id = 27;
  sel = 127;
  e = 238;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
