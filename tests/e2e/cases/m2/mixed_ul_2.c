/* unsigned long with int operands (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
unsigned int fails, first, id;
int si;
unsigned int ui;
/* Counts every mismatch but stores only the first id, so later failures do not hide where the
   trouble began. */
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
  /* 1: zs (int)(-32767 - 1) */
  id = 1;
  x = 0x12345678UL;
  si = (int)(-32767 - 1);
  /* Subtracting -32768 adds 0x8000: 0x5678 + 0x8000 = 0xD678, with no carry into the upper half. */
  e = 0x1234D678UL;
  t_zs();
  /* 2: zs 32767 */
  id = 2;
  x = 0xFFFFFFFFUL;
  si = 32767;
  e = 0xFFFF8000UL;
  t_zs();
  /* 3: zs -300 */
  id = 3;
  x = 0x10000UL;
  si = -300;
  /* 0x10000 + 300 = 0x1012C. */
  e = 0x1012CUL;
  t_zs();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
