/* compares of int with constants (written by gencases.py) */
int x, y;
/* Six relations take one bit each, so the largest possible mask is 63 and fits an unsigned char. */
unsigned char r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* OPTIONS qvgen: -MKORMID */
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_0(void) {
  /* r is global and still holds the last case's bits, so it is cleared before the ORs. A value
     below the constant sets 2 + 4 + 32 = 38, an equal one 1 + 8 + 32 = 41, and one above 2 + 8 +
     16 = 26. */
  r = 0;
  if (x == 0)
    r |= 1;
  if (x != 0)
    r |= 2;
  if (x < 0)
    r |= 4;
  if (x >= 0)
    r |= 8;
  if (x > 0)
    r |= 16;
  if (x <= 0)
    r |= 32;
  check();
}
void t_1(void) {
  int v;
  /* The compares read a local copy here, while t_0 reads the global directly. */
  v = x;
  r = 0;
  if (v == 1)
    r |= 1;
  if (v != 1)
    r |= 2;
  if (v < 1)
    r |= 4;
  if (v >= 1)
    r |= 8;
  if (v > 1)
    r |= 16;
  if (v <= 1)
    r |= 32;
  check();
}
void t_2p(int v) {
  r = 0;
  if (v == 128)
    r |= 1;
  if (v != 128)
    r |= 2;
  if (v < 128)
    r |= 4;
  if (v >= 128)
    r |= 8;
  if (v > 128)
    r |= 16;
  if (v <= 128)
    r |= 32;
  check();
}
void t_2(void) {
  /* Passing x by value makes the same six compares work on a parameter. */
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == 255)
    r |= 1;
  if (x != 255)
    r |= 2;
  if (x < 255)
    r |= 4;
  if (x >= 255)
    r |= 8;
  if (x > 255)
    r |= 16;
  if (x <= 255)
    r |= 32;
  check();
}
void main(void) {
  /* 1: -1 against 0 */
  id = 1;
  x = -1;
  e = 38;
  t_0();
  /* 2: 0 against 0 */
  id = 2;
  x = 0;
  e = 41;
  t_0();
  /* 3: 1 against 0 */
  id = 3;
  x = 1;
  e = 26;
  t_0();
  /* 4: 256 against 0 */
  id = 4;
  x = 256;
  /* 256 is 0x0100: its low byte is zero, so a compare that looked only at that byte would report
     equal (41). */
  e = 26;
  t_0();
  /* 5: (int)(-32767 - 1) against 0 */
  id = 5;
  x = (int)(-32767 - 1);
  /* The minimum is spelled as a subtraction because 32768 does not fit a 16-bit int, so -32768
     would have type long there. */
  e = 38;
  t_0();
  /* 6: 32767 against 0 */
  id = 6;
  x = 32767;
  e = 26;
  t_0();
  /* 7: 0 against 1 */
  id = 7;
  x = 0;
  e = 38;
  t_1();
  /* 8: 1 against 1 */
  id = 8;
  x = 1;
  e = 41;
  t_1();
  /* 9: 2 against 1 */
  id = 9;
  x = 2;
  e = 26;
  t_1();
  /* 10: 257 against 1 */
  id = 10;
  x = 257;
  e = 26;
  t_1();
  /* 11: -32767 against 1 */
  id = 11;
  x = -32767;
  e = 38;
  t_1();
  /* 12: (int)(-32767 - 1) against 1 */
  id = 12;
  x = (int)(-32767 - 1);
  e = 38;
  t_1();
  /* 13: 32767 against 1 */
  id = 13;
  x = 32767;
  e = 26;
  t_1();
  /* 14: 127 against 128 */
  id = 14;
  x = 127;
  /* 127 and 128 differ in bit 7 of the low byte; treating that byte as signed would reverse the
     order. */
  e = 38;
  t_2();
  /* 15: 128 against 128 */
  id = 15;
  x = 128;
  e = 41;
  t_2();
  /* 16: 129 against 128 */
  id = 16;
  x = 129;
  e = 26;
  t_2();
  /* 17: 384 against 128 */
  id = 17;
  x = 384;
  e = 26;
  t_2();
  /* 18: -32640 against 128 */
  id = 18;
  x = -32640;
  /* In 16 bits -32640 is 0x8080, which shares its low byte with 128; only the sign in the high
     byte puts it below. */
  e = 38;
  t_2();
  /* 19: 0 against 128 */
  id = 19;
  x = 0;
  e = 38;
  t_2();
  /* 20: (int)(-32767 - 1) against 128 */
  id = 20;
  x = (int)(-32767 - 1);
  e = 38;
  t_2();
  /* 21: 32767 against 128 */
  id = 21;
  x = 32767;
  e = 26;
  t_2();
  /* 22: 254 against 255 */
  id = 22;
  x = 254;
  e = 38;
  t_3();
  /* 23: 255 against 255 */
  id = 23;
  x = 255;
  e = 41;
  t_3();
  /* 24: 256 against 255 */
  id = 24;
  x = 256;
  e = 26;
  t_3();
  /* 25: 511 against 255 */
  id = 25;
  x = 511;
  e = 26;
  t_3();
  /* 26: -32513 against 255 */
  id = 26;
  x = -32513;
  e = 38;
  t_3();
  /* 27: 0 against 255 */
  id = 27;
  x = 0;
  e = 38;
  t_3();
  /* 28: (int)(-32767 - 1) against 255 */
  id = 28;
  x = (int)(-32767 - 1);
  e = 38;
  t_3();
  /* 29: 32767 against 255 */
  id = 29;
  x = 32767;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
