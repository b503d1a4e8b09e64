/* shifts << of long (written by gencases.py) */
long x, y;
long r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_0(void) {
  r = x << 0;
  check();
}
void t_1(void) {
  r = x << 1;
  check();
}
void t_7(void) {
  r = x << 7;
  check();
}
void t_8(void) {
  r = x << 8;
  check();
}
void t_15(void) {
  r = x << 15;
  check();
}
void t_16(void) {
  r = x << 16;
  check();
}
void t_23(void) {
  r = x << 23;
  check();
}
void t_31(void) {
  r = x << 31;
  check();
}
void t_v(void) {
  r = x << cnt;
  check();
}
void t_a(void) {
  r = x;
  r <<= cnt;
  check();
}
void main(void) {
  /* 1: 90L << cnt 32 */
  id = 1;
  x = 90L;
  cnt = 32;
  /* The count equals the 32-bit width, so 0 is expected; a count taken modulo 32 would be 0 and
     leave 90. */
  e = 0L;
  t_a();
  /* 2: 90L << cnt 40 */
  id = 2;
  x = 90L;
  cnt = 40;
  /* Wrapping 40 modulo 32 would shift by 8 and give 23040, so this catches a count that is masked
     instead of used in full. */
  e = 0L;
  t_v();
  /* 3: 90L << cnt 40 */
  id = 3;
  x = 90L;
  cnt = 40;
  e = 0L;
  t_a();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
