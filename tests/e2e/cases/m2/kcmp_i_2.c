/* compares of int with constants (written by gencases.py) */
int x, y;
unsigned char r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* OPTIONS qvgen: -MKORMID */
void check(void) {
  /* One mask compare covers all six relations, so a single wrong branch is enough to count the
     case as failed. */
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_0(void) {
  /* Every relation is tested by its own if, with no else, so contradictory answers such as == and
     != both true would show up in the mask. */
  r = 0;
  if (x == 256)
    r |= 1;
  if (x != 256)
    r |= 2;
  if (x < 256)
    r |= 4;
  if (x >= 256)
    r |= 8;
  if (x > 256)
    r |= 16;
  if (x <= 256)
    r |= 32;
  check();
}
void t_1(void) {
  int v;
  v = x;
  r = 0;
  if (v == 511)
    r |= 1;
  if (v != 511)
    r |= 2;
  if (v < 511)
    r |= 4;
  if (v >= 511)
    r |= 8;
  if (v > 511)
    r |= 16;
  if (v <= 511)
    r |= 32;
  check();
}
void t_2p(int v) {
  r = 0;
  /* 4660 is 0x1234, so both bytes are nonzero and different, and mixing them up changes the
     result. */
  if (v == 4660)
    r |= 1;
  if (v != 4660)
    r |= 2;
  if (v < 4660)
    r |= 4;
  if (v >= 4660)
    r |= 8;
  if (v > 4660)
    r |= 16;
  if (v <= 4660)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  /* 4608 is 0x1200; with a zero low byte, equality still needs both bytes, while < and >= depend
     on the high byte alone. */
  if (x == 4608)
    r |= 1;
  if (x != 4608)
    r |= 2;
  if (x < 4608)
    r |= 4;
  if (x >= 4608)
    r |= 8;
  if (x > 4608)
    r |= 16;
  if (x <= 4608)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 255 against 256 */
  id = 1;
  x = 255;
  /* 255 is 0x00FF and 256 is 0x0100: the low byte is larger but the high byte is smaller, and the
     high byte must win, giving 38. */
  e = 38;
  t_0();
  /* 2: 256 against 256 */
  id = 2;
  x = 256;
  e = 41;
  t_0();
  /* 3: 257 against 256 */
  id = 3;
  x = 257;
  e = 26;
  t_0();
  /* 4: 0 against 256 */
  id = 4;
  x = 0;
  e = 38;
  t_0();
  /* 5: -32512 against 256 */
  id = 5;
  x = -32512;
  /* -32512 is 0x8100 in 16 bits and differs from 256 only in the sign bit. An unsigned compare
     would place it above and give 26. */
  e = 38;
  t_0();
  /* 6: (int)(-32767 - 1) against 256 */
  id = 6;
  x = (int)(-32767 - 1);
  e = 38;
  t_0();
  /* 7: 32767 against 256 */
  id = 7;
  x = 32767;
  e = 26;
  t_0();
  /* 8: 510 against 511 */
  id = 8;
  x = 510;
  e = 38;
  t_1();
  /* 9: 511 against 511 */
  id = 9;
  x = 511;
  e = 41;
  t_1();
  /* 10: 512 against 511 */
  id = 10;
  x = 512;
  e = 26;
  t_1();
  /* 11: 255 against 511 */
  id = 11;
  x = 255;
  /* 255 and 511 share the low byte 0xFF, so the high bytes 0x00 and 0x01 decide. */
  e = 38;
  t_1();
  /* 12: -32257 against 511 */
  id = 12;
  x = -32257;
  e = 38;
  t_1();
  /* 13: 0 against 511 */
  id = 13;
  x = 0;
  e = 38;
  t_1();
  /* 14: (int)(-32767 - 1) against 511 */
  id = 14;
  x = (int)(-32767 - 1);
  e = 38;
  t_1();
  /* 15: 32767 against 511 */
  id = 15;
  x = 32767;
  e = 26;
  t_1();
  /* 16: 4659 against 4660 */
  id = 16;
  x = 4659;
  e = 38;
  t_2();
  /* 17: 4660 against 4660 */
  id = 17;
  x = 4660;
  e = 41;
  t_2();
  /* 18: 4661 against 4660 */
  id = 18;
  x = 4661;
  e = 26;
  t_2();
  /* 19: 4916 against 4660 */
  id = 19;
  x = 4916;
  /* 4916 is 4660 + 256, or 0x1334, with the low byte unchanged. */
  e = 26;
  t_2();
  /* 20: -28108 against 4660 */
  id = 20;
  x = -28108;
  /* -28108 is 0x9234 in 16 bits, which is 0x1234 with the sign bit set. */
  e = 38;
  t_2();
  /* 21: 0 against 4660 */
  id = 21;
  x = 0;
  e = 38;
  t_2();
  /* 22: (int)(-32767 - 1) against 4660 */
  id = 22;
  x = (int)(-32767 - 1);
  e = 38;
  t_2();
  /* 23: 32767 against 4660 */
  id = 23;
  x = 32767;
  e = 26;
  t_2();
  /* 24: 4607 against 4608 */
  id = 24;
  x = 4607;
  /* 4607 is 0x11FF, so stepping up to 0x1200 carries into the high byte. */
  e = 38;
  t_3();
  /* 25: 4608 against 4608 */
  id = 25;
  x = 4608;
  e = 41;
  t_3();
  /* 26: 4609 against 4608 */
  id = 26;
  x = 4609;
  e = 26;
  t_3();
  /* 27: 4864 against 4608 */
  id = 27;
  x = 4864;
  e = 26;
  t_3();
  /* 28: -28160 against 4608 */
  id = 28;
  x = -28160;
  e = 38;
  t_3();
  /* 29: 0 against 4608 */
  id = 29;
  x = 0;
  e = 38;
  t_3();
  /* 30: (int)(-32767 - 1) against 4608 */
  id = 30;
  x = (int)(-32767 - 1);
  e = 38;
  t_3();
  /* 31: 32767 against 4608 */
  id = 31;
  x = 32767;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
