/* long with int operands (written by gencases.py) */
long x, y;
long r, e;
unsigned char cnt;
unsigned int fails, first, id;
int si;
unsigned int ui;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_ps(void) {
  r = x;
  r += si;
  check();
}
void t_ms(void) {
  r = x;
  r -= si;
  check();
}
void t_pu(void) {
  r = x;
  r += ui;
  check();
}
void t_mu(void) {
  r = x;
  r -= ui;
  check();
}
void t_xs(void) {
  r = x + si;
  check();
}
void t_yu(void) {
  r = ui + x;
  check();
}
void t_zs(void) {
  r = x - si;
  check();
}
void main(void) {
  /* 1: ps -1 */
  id = 1;
  x = 0L;
  si = -1;
  e = -1L;
  t_ps();
  /* 2: ps 1 */
  id = 2;
  x = 2147483392L;
  si = 1;
  e = 2147483393L;
  t_ps();
  /* 3: ps (int)(-32767 - 1) */
  id = 3;
  x = 305419896L;
  si = (int)(-32767 - 1);
  e = 305387128L;
  t_ps();
  /* 4: ps 32767 */
  id = 4;
  x = -1L;
  si = 32767;
  e = 32766L;
  t_ps();
  /* 5: ps -300 */
  id = 5;
  x = 65536L;
  si = -300;
  e = 65236L;
  t_ps();
  /* 6: ms -1 */
  id = 6;
  x = 0L;
  si = -1;
  e = 1L;
  t_ms();
  /* 7: ms 1 */
  id = 7;
  x = 2147483392L;
  si = 1;
  e = 2147483391L;
  t_ms();
  /* 8: ms (int)(-32767 - 1) */
  id = 8;
  x = 305419896L;
  si = (int)(-32767 - 1);
  e = 305452664L;
  t_ms();
  /* 9: ms 32767 */
  id = 9;
  x = -1L;
  si = 32767;
  e = -32768L;
  t_ms();
  /* 10: ms -300 */
  id = 10;
  x = 65536L;
  si = -300;
  e = 65836L;
  t_ms();
  /* 11: pu 0xFFFFU */
  id = 11;
  x = 0L;
  ui = 0xFFFFU;
  e = 65535L;
  t_pu();
  /* 12: pu 0x1U */
  id = 12;
  x = 2147483392L;
  ui = 0x1U;
  e = 2147483393L;
  t_pu();
  /* 13: pu 0x8000U */
  id = 13;
  x = 305419896L;
  ui = 0x8000U;
  e = 305452664L;
  t_pu();
  /* 14: pu 0x7FFFU */
  id = 14;
  x = -1L;
  ui = 0x7FFFU;
  e = 32766L;
  t_pu();
  /* 15: pu 0xFED4U */
  id = 15;
  x = 65536L;
  ui = 0xFED4U;
  e = 130772L;
  t_pu();
  /* 16: mu 0xFFFFU */
  id = 16;
  x = 0L;
  ui = 0xFFFFU;
  e = -65535L;
  t_mu();
  /* 17: mu 0x1U */
  id = 17;
  x = 2147483392L;
  ui = 0x1U;
  e = 2147483391L;
  t_mu();
  /* 18: mu 0x8000U */
  id = 18;
  x = 305419896L;
  ui = 0x8000U;
  e = 305387128L;
  t_mu();
  /* 19: mu 0x7FFFU */
  id = 19;
  x = -1L;
  ui = 0x7FFFU;
  e = -32768L;
  t_mu();
  /* 20: mu 0xFED4U */
  id = 20;
  x = 65536L;
  ui = 0xFED4U;
  e = 300L;
  t_mu();
  /* 21: xs -1 */
  id = 21;
  x = 0L;
  si = -1;
  e = -1L;
  t_xs();
  /* 22: xs 1 */
  id = 22;
  x = 2147483392L;
  si = 1;
  e = 2147483393L;
  t_xs();
  /* 23: xs (int)(-32767 - 1) */
  id = 23;
  x = 305419896L;
  si = (int)(-32767 - 1);
  e = 305387128L;
  t_xs();
  /* 24: xs 32767 */
  id = 24;
  x = -1L;
  si = 32767;
  e = 32766L;
  t_xs();
  /* 25: xs -300 */
  id = 25;
  x = 65536L;
  si = -300;
  e = 65236L;
  t_xs();
  /* 26: yu 0xFFFFU */
  id = 26;
  x = 0L;
  ui = 0xFFFFU;
  e = 65535L;
  t_yu();
  /* 27: yu 0x1U */
  id = 27;
  x = 2147483392L;
  ui = 0x1U;
  e = 2147483393L;
  t_yu();
  /* 28: yu 0x8000U */
  id = 28;
  x = 305419896L;
  ui = 0x8000U;
  e = 305452664L;
  t_yu();
  /* 29: yu 0x7FFFU */
  id = 29;
  x = -1L;
  ui = 0x7FFFU;
  e = 32766L;
  t_yu();
  /* 30: yu 0xFED4U */
  id = 30;
  x = 65536L;
  ui = 0xFED4U;
  e = 130772L;
  t_yu();
  /* 31: zs -1 */
  id = 31;
  x = 0L;
  si = -1;
  e = 1L;
  t_zs();
  /* 32: zs 1 */
  id = 32;
  x = 2147483392L;
  si = 1;
  e = 2147483391L;
  t_zs();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
