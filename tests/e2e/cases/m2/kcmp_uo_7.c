/* compares of unsigned long long with constants (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
unsigned long long x, y;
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
  if (x == 0xFFFFFFFFFFFFFFFEULL)
    r |= 1;
  if (x != 0xFFFFFFFFFFFFFFFEULL)
    r |= 2;
  if (x < 0xFFFFFFFFFFFFFFFEULL)
    r |= 4;
  if (x >= 0xFFFFFFFFFFFFFFFEULL)
    r |= 8;
  if (x > 0xFFFFFFFFFFFFFFFEULL)
    r |= 16;
  if (x <= 0xFFFFFFFFFFFFFFFEULL)
    r |= 32;
  check();
}
void main(void) {
  /* 1: 0xFFFFFFFFFFFFFFFDULL against 0xFFFFFFFFFFFFFFFEULL */
  id = 1;
  x = 0xFFFFFFFFFFFFFFFDULL;
  e = 38;
  t_0();
  /* 2: 0xFFFFFFFFFFFFFFFEULL against 0xFFFFFFFFFFFFFFFEULL */
  id = 2;
  x = 0xFFFFFFFFFFFFFFFEULL;
  e = 41;
  t_0();
  /* 3: 0xFFFFFFFFFFFFFFFFULL against 0xFFFFFFFFFFFFFFFEULL */
  id = 3;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 26;
  t_0();
  /* 4: 0xFFFFFFFFFFFFFEFEULL against 0xFFFFFFFFFFFFFFFEULL */
  id = 4;
  x = 0xFFFFFFFFFFFFFEFEULL;
  e = 38;
  t_0();
  /* 5: 0xFFFFFFFEFFFFFFFEULL against 0xFFFFFFFFFFFFFFFEULL */
  id = 5;
  x = 0xFFFFFFFEFFFFFFFEULL;
  e = 38;
  t_0();
  /* 6: 0xFEFFFFFFFFFFFFFEULL against 0xFFFFFFFFFFFFFFFEULL */
  id = 6;
  x = 0xFEFFFFFFFFFFFFFEULL;
  e = 38;
  t_0();
  /* 7: 0x7FFFFFFFFFFFFFFEULL against 0xFFFFFFFFFFFFFFFEULL */
  id = 7;
  x = 0x7FFFFFFFFFFFFFFEULL;
  e = 38;
  t_0();
  /* 8: 0x0ULL against 0xFFFFFFFFFFFFFFFEULL */
  id = 8;
  x = 0x0ULL;
  e = 38;
  t_0();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
