/* compares of int with constants (written by gencases.py) */
int x, y;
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
  r = 0;
  /* -256 is 0xFF00 in 16 bits: the low byte is zero and the sign sits in the high byte. */
  if (x == -256)
    r |= 1;
  if (x != -256)
    r |= 2;
  if (x < -256)
    r |= 4;
  if (x >= -256)
    r |= 8;
  if (x > -256)
    r |= 16;
  if (x <= -256)
    r |= 32;
  check();
}
void t_1(void) {
  int v;
  v = x;
  r = 0;
  /* -300 is 0xFED4, a negative constant with two different nonzero bytes. */
  if (v == -300)
    r |= 1;
  if (v != -300)
    r |= 2;
  if (v < -300)
    r |= 4;
  if (v >= -300)
    r |= 8;
  if (v > -300)
    r |= 16;
  if (v <= -300)
    r |= 32;
  check();
}
void t_2p(int v) {
  r = 0;
  if (v == -32767)
    r |= 1;
  if (v != -32767)
    r |= 2;
  if (v < -32767)
    r |= 4;
  if (v >= -32767)
    r |= 8;
  if (v > -32767)
    r |= 16;
  if (v <= -32767)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void main(void) {
  /* 1: -257 against -256 */
  id = 1;
  x = -257;
  /* -257 is 0xFEFF; its low byte is larger than that of 0xFF00, yet the value is smaller. */
  e = 38;
  t_0();
  /* 2: -256 against -256 */
  id = 2;
  x = -256;
  e = 41;
  t_0();
  /* 3: -255 against -256 */
  id = 3;
  x = -255;
  e = 26;
  t_0();
  /* 4: -512 against -256 */
  id = 4;
  x = -512;
  e = 38;
  t_0();
  /* 5: 32512 against -256 */
  id = 5;
  x = 32512;
  /* 32512 is 0x7F00, and its distance from -256 is 32768, which overflows a 16-bit int. */
  e = 26;
  t_0();
  /* 6: 0 against -256 */
  id = 6;
  x = 0;
  e = 26;
  t_0();
  /* 7: (int)(-32767 - 1) against -256 */
  id = 7;
  x = (int)(-32767 - 1);
  e = 38;
  t_0();
  /* 8: 32767 against -256 */
  id = 8;
  x = 32767;
  e = 26;
  t_0();
  /* 9: -301 against -300 */
  id = 9;
  x = -301;
  e = 38;
  t_1();
  /* 10: -300 against -300 */
  id = 10;
  x = -300;
  e = 41;
  t_1();
  /* 11: -299 against -300 */
  id = 11;
  x = -299;
  e = 26;
  t_1();
  /* 12: -44 against -300 */
  id = 12;
  x = -44;
  /* -44 is 0xFFD4, which matches -300 in the low byte and is one higher in the high byte. */
  e = 26;
  t_1();
  /* 13: 32468 against -300 */
  id = 13;
  x = 32468;
  e = 26;
  t_1();
  /* 14: 0 against -300 */
  id = 14;
  x = 0;
  e = 26;
  t_1();
  /* 15: (int)(-32767 - 1) against -300 */
  id = 15;
  x = (int)(-32767 - 1);
  e = 38;
  t_1();
  /* 16: 32767 against -300 */
  id = 16;
  x = 32767;
  e = 26;
  t_1();
  /* 17: (int)(-32767 - 1) against -32767 */
  id = 17;
  x = (int)(-32767 - 1);
  /* Only the minimum itself lies below -32767 in 16 bits, so this is the one case for t_2 that
     expects 38. */
  e = 38;
  t_2();
  /* 18: -32767 against -32767 */
  id = 18;
  x = -32767;
  e = 41;
  t_2();
  /* 19: -32766 against -32767 */
  id = 19;
  x = -32766;
  e = 26;
  t_2();
  /* 20: -32511 against -32767 */
  id = 20;
  x = -32511;
  e = 26;
  t_2();
  /* 21: 1 against -32767 */
  id = 21;
  x = 1;
  /* 1 is 0x0001 and -32767 is 0x8001, so only the sign bit separates them. */
  e = 26;
  t_2();
  /* 22: 0 against -32767 */
  id = 22;
  x = 0;
  e = 26;
  t_2();
  /* 23: 32767 against -32767 */
  id = 23;
  x = 32767;
  /* The difference here is 65534, which wraps to -2 in 16 bits, yet x is the larger value and the
     mask must be 26. */
  e = 26;
  t_2();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
