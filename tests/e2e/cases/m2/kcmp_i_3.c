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
  if (x == (int)(-32767 - 1))
    r |= 1;
  if (x != (int)(-32767 - 1))
    r |= 2;
  /* Nothing lies below the 16-bit minimum, so this bit stays clear and the >= bit is set for any
     x; t_0 can therefore yield only 41 or 26. */
  if (x < (int)(-32767 - 1))
    r |= 4;
  if (x >= (int)(-32767 - 1))
    r |= 8;
  if (x > (int)(-32767 - 1))
    r |= 16;
  if (x <= (int)(-32767 - 1))
    r |= 32;
  check();
}
void t_1(void) {
  int v;
  v = x;
  r = 0;
  if (v == 32767)
    r |= 1;
  if (v != 32767)
    r |= 2;
  if (v < 32767)
    r |= 4;
  if (v >= 32767)
    r |= 8;
  /* With a 16-bit int no value exceeds 32767, so this bit stays clear and the <= bit is always
     set, leaving 41 or 38 as outcomes. */
  if (v > 32767)
    r |= 16;
  if (v <= 32767)
    r |= 32;
  check();
}
void t_2p(int v) {
  r = 0;
  if (v == -1)
    r |= 1;
  if (v != -1)
    r |= 2;
  if (v < -1)
    r |= 4;
  if (v >= -1)
    r |= 8;
  if (v > -1)
    r |= 16;
  if (v <= -1)
    r |= 32;
  check();
}
void t_2(void) {
  t_2p(x);
}
void t_3(void) {
  r = 0;
  if (x == -2)
    r |= 1;
  if (x != -2)
    r |= 2;
  if (x < -2)
    r |= 4;
  if (x >= -2)
    r |= 8;
  if (x > -2)
    r |= 16;
  if (x <= -2)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 32767 against (int)(-32767 - 1) */
  id = 1;
  x = 32767;
  /* In 16 bits 0x7FFF - 0x8000 wraps to 0xFFFF, which looks negative, so the sign of the
     difference alone would wrongly say below. */
  e = 26;
  t_0();
  /* 2: (int)(-32767 - 1) against (int)(-32767 - 1) */
  id = 2;
  x = (int)(-32767 - 1);
  e = 41;
  t_0();
  /* 3: -32767 against (int)(-32767 - 1) */
  id = 3;
  x = -32767;
  e = 26;
  t_0();
  /* 4: -32512 against (int)(-32767 - 1) */
  id = 4;
  x = -32512;
  e = 26;
  t_0();
  /* 5: 0 against (int)(-32767 - 1) */
  id = 5;
  x = 0;
  e = 26;
  t_0();
  /* 6: 32766 against 32767 */
  id = 6;
  x = 32766;
  e = 38;
  t_1();
  /* 7: 32767 against 32767 */
  id = 7;
  x = 32767;
  e = 41;
  t_1();
  /* 8: (int)(-32767 - 1) against 32767 */
  id = 8;
  x = (int)(-32767 - 1);
  /* The opposite overflow: 0x8000 - 0x7FFF wraps to 1, which looks positive although x is the
     smaller value. */
  e = 38;
  t_1();
  /* 9: 32511 against 32767 */
  id = 9;
  x = 32511;
  e = 38;
  t_1();
  /* 10: -1 against 32767 */
  id = 10;
  x = -1;
  /* -1 is 0xFFFF and 32767 is 0x7FFF, so the two differ only in the sign bit. */
  e = 38;
  t_1();
  /* 11: 0 against 32767 */
  id = 11;
  x = 0;
  e = 38;
  t_1();
  /* 12: -2 against -1 */
  id = 12;
  x = -2;
  e = 38;
  t_2();
  /* 13: -1 against -1 */
  id = 13;
  x = -1;
  e = 41;
  t_2();
  /* 14: 0 against -1 */
  id = 14;
  x = 0;
  /* 0 is above -1 only when signed; taken as unsigned, 0xFFFF would be the larger. */
  e = 26;
  t_2();
  /* 15: -257 against -1 */
  id = 15;
  x = -257;
  /* -257 is 0xFEFF, sharing the low byte 0xFF with -1, so the high byte settles it. */
  e = 38;
  t_2();
  /* 16: 32767 against -1 */
  id = 16;
  x = 32767;
  e = 26;
  t_2();
  /* 17: (int)(-32767 - 1) against -1 */
  id = 17;
  x = (int)(-32767 - 1);
  e = 38;
  t_2();
  /* 18: -3 against -2 */
  id = 18;
  x = -3;
  e = 38;
  t_3();
  /* 19: -2 against -2 */
  id = 19;
  x = -2;
  e = 41;
  t_3();
  /* 20: -1 against -2 */
  id = 20;
  x = -1;
  e = 26;
  t_3();
  /* 21: -258 against -2 */
  id = 21;
  x = -258;
  e = 38;
  t_3();
  /* 22: 32766 against -2 */
  id = 22;
  x = 32766;
  /* 32766 - (-2) is 32768, one more than a 16-bit int holds, so this case also depends on overflow
     being allowed for. */
  e = 26;
  t_3();
  /* 23: 0 against -2 */
  id = 23;
  x = 0;
  e = 26;
  t_3();
  /* 24: (int)(-32767 - 1) against -2 */
  id = 24;
  x = (int)(-32767 - 1);
  e = 38;
  t_3();
  /* 25: 32767 against -2 */
  id = 25;
  x = 32767;
  e = 26;
  t_3();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
