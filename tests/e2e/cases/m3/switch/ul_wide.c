/* switch over unsigned long: 5 cases, default (written by genswitch.py) */
unsigned long sel;
unsigned char sub, res, e;
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* In hexadecimal the labels are 0x00010000, 0x12345678, 0xFFFFFFFF, 0x80000000 and 0x00000003, so
   each byte of the selector matters for some match. */
void f(void) {
  res = 0xEE;
  switch (sel) {
  case 65536UL:
    res = 3;
    break;
  case 305419896UL:
    res = 10;
    break;
  case 4294967295UL:
    res = 17;
    break;
  case 2147483648UL:
    res = 24;
    break;
  case 3UL:
    res = 31;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void main(void) {
  /* 0 agrees with 0x80000000 in the low three bytes and with 0x00010000 in the low two, yet must
     reach default. */
  id = 1;
  sel = 0UL;
  e = 255;
  f();
  check();
  id = 2;
  sel = 1UL;
  e = 255;
  f();
  check();
  id = 3;
  sel = 2UL;
  e = 255;
  f();
  check();
  id = 4;
  sel = 3UL;
  e = 31;
  f();
  check();
  id = 5;
  sel = 4UL;
  e = 255;
  f();
  check();
  /* 65535 to 65536 changes the low three bytes at once, from 0x0000FFFF to 0x00010000. Only the
     second may give 3. */
  id = 6;
  sel = 65535UL;
  e = 255;
  f();
  check();
  id = 7;
  sel = 65536UL;
  e = 3;
  f();
  check();
  id = 8;
  sel = 65537UL;
  e = 255;
  f();
  check();
  id = 9;
  sel = 144941294UL;
  e = 255;
  f();
  check();
  /* 305419895 ends in 0x77 where the case ends in 0x78. The upper three bytes agree, so the lowest
     one has to reject it. */
  id = 10;
  sel = 305419895UL;
  e = 255;
  f();
  check();
  id = 11;
  sel = 305419896UL;
  e = 10;
  f();
  check();
  id = 12;
  sel = 305419897UL;
  e = 255;
  f();
  check();
  id = 13;
  sel = 441014328UL;
  e = 255;
  f();
  check();
  id = 14;
  sel = 1702353605UL;
  e = 255;
  f();
  check();
  id = 15;
  sel = 1757220888UL;
  e = 255;
  f();
  check();
  id = 16;
  sel = 1945384753UL;
  e = 255;
  f();
  check();
  id = 17;
  sel = 2135727734UL;
  e = 255;
  f();
  check();
  /* 2147483647 is 0x7FFFFFFF, the largest value with the top bit clear. The next selector sets
     that bit and must give 24, which needs an unsigned reading of the range. */
  id = 18;
  sel = 2147483647UL;
  e = 255;
  f();
  check();
  id = 19;
  sel = 2147483648UL;
  e = 24;
  f();
  check();
  id = 20;
  sel = 2147483649UL;
  e = 255;
  f();
  check();
  id = 21;
  sel = 2193976433UL;
  e = 255;
  f();
  check();
  id = 22;
  sel = 2551780530UL;
  e = 255;
  f();
  check();
  id = 23;
  sel = 2731720855UL;
  e = 255;
  f();
  check();
  id = 24;
  sel = 2780474927UL;
  e = 255;
  f();
  check();
  id = 25;
  sel = 3134024191UL;
  e = 255;
  f();
  check();
  id = 26;
  sel = 3185237626UL;
  e = 255;
  f();
  check();
  id = 27;
  sel = 3375008576UL;
  e = 255;
  f();
  check();
  id = 28;
  sel = 3620776398UL;
  e = 255;
  f();
  check();
  id = 29;
  sel = 3813703885UL;
  e = 255;
  f();
  check();
  id = 30;
  sel = 3949529906UL;
  e = 255;
  f();
  check();
  /* 0xFFFFFFFE misses the all-ones case by a single bit. */
  id = 31;
  sel = 4294967294UL;
  e = 255;
  f();
  check();
  id = 32;
  sel = 4294967295UL;
  e = 17;
  f();
  check();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
