/* compares of long in branches (written by gencases.py) */
long x, y;
unsigned char r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_lt(void) {
  r = 1;
  if (x < y)
    r = 2;
  check();
}
void t_ge(void) {
  r = 1;
  if (x >= y)
    r = 2;
  check();
}
void t_gt(void) {
  r = 1;
  if (x > y)
    r = 2;
  check();
}
void t_le(void) {
  r = 1;
  if (x <= y)
    r = 2;
  check();
}
void t_eq(void) {
  r = 1;
  if (x == y)
    r = 2;
  check();
}
void t_ne(void) {
  r = 1;
  if (x != y)
    r = 2;
  check();
}
void t_z(void) {
  r = 1;
  if (x == 0)
    r = 2;
  check();
}
void t_k(void) {
  r = 1;
  if (x < 0x10000L)
    r = 2;
  check();
}
void main(void) {
  /* 1: -1L != 1L */
  id = 1;
  x = -1L;
  y = 1L;
  e = 2;
  t_ne();
  /* 2: 1L != -1L */
  id = 2;
  x = 1L;
  y = -1L;
  e = 2;
  t_ne();
  /* 3: 0L == 0 */
  id = 3;
  x = 0L;
  e = 2;
  t_z();
  /* 4: 0L < 0x10000 */
  id = 4;
  x = 0L;
  e = 2;
  t_k();
  /* 5: 1L == 0 */
  id = 5;
  x = 1L;
  e = 1;
  t_z();
  /* 6: 1L < 0x10000 */
  id = 6;
  x = 1L;
  e = 2;
  t_k();
  /* 7: 65536L == 0 */
  id = 7;
  x = 65536L;
  e = 1;
  t_z();
  /* 8: 65536L < 0x10000 */
  id = 8;
  x = 65536L;
  e = 1;
  t_k();
  /* 9: 65535L == 0 */
  id = 9;
  x = 65535L;
  e = 1;
  t_z();
  /* 10: 65535L < 0x10000 */
  id = 10;
  x = 65535L;
  e = 2;
  t_k();
  /* 11: -1L == 0 */
  id = 11;
  x = -1L;
  e = 1;
  t_z();
  /* 12: -1L < 0x10000 */
  id = 12;
  x = -1L;
  e = 2;
  t_k();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
