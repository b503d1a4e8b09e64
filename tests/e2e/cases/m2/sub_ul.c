/* - of unsigned long (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_op(void) {
  r = x - y;
  check();
}
void main(void) {
  /* 1: 0x2UL - 0x80UL = 0xFFFFFF82UL */
  id = 1;
  x = 0x2UL;
  y = 0x80UL;
  e = 0xFFFFFF82UL;
  t_op();
  /* 2: 0xFFFFFFFFUL - 0x7FUL = 0xFFFFFF80UL */
  id = 2;
  x = 0xFFFFFFFFUL;
  y = 0x7FUL;
  e = 0xFFFFFF80UL;
  t_op();
  /* 3: 0x1UL - 0x1UL = 0x0UL */
  id = 3;
  x = 0x1UL;
  y = 0x1UL;
  e = 0x0UL;
  t_op();
  /* 4: 0x0UL - 0x0UL = 0x0UL */
  id = 4;
  x = 0x0UL;
  y = 0x0UL;
  e = 0x0UL;
  t_op();
  /* 5: 0x2UL - 0x0UL = 0x2UL */
  id = 5;
  x = 0x2UL;
  y = 0x0UL;
  e = 0x2UL;
  t_op();
  /* 6: 0x0UL - 0x7FUL = 0xFFFFFF81UL */
  id = 6;
  x = 0x0UL;
  y = 0x7FUL;
  e = 0xFFFFFF81UL;
  t_op();
  /* 7: 0x1UL - 0x2UL = 0xFFFFFFFFUL */
  id = 7;
  x = 0x1UL;
  y = 0x2UL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 8: 0xFFFFFFFFUL - 0x80UL = 0xFFFFFF7FUL */
  id = 8;
  x = 0xFFFFFFFFUL;
  y = 0x80UL;
  e = 0xFFFFFF7FUL;
  t_op();
  /* 9: 0x80UL - 0x80UL = 0x0UL */
  id = 9;
  x = 0x80UL;
  y = 0x80UL;
  e = 0x0UL;
  t_op();
  /* 10: 0x2UL - 0x2UL = 0x0UL */
  id = 10;
  x = 0x2UL;
  y = 0x2UL;
  e = 0x0UL;
  t_op();
  /* 11: 0x80UL - 0x0UL = 0x80UL */
  id = 11;
  x = 0x80UL;
  y = 0x0UL;
  e = 0x80UL;
  t_op();
  /* 12: 0xFFFFFFFFUL - 0x1UL = 0xFFFFFFFEUL */
  id = 12;
  x = 0xFFFFFFFFUL;
  y = 0x1UL;
  e = 0xFFFFFFFEUL;
  t_op();
  /* 13: 0x2UL - 0x7FUL = 0xFFFFFF83UL */
  id = 13;
  x = 0x2UL;
  y = 0x7FUL;
  e = 0xFFFFFF83UL;
  t_op();
  /* 14: 0x0UL - 0xFFFFFFFFUL = 0x1UL */
  id = 14;
  x = 0x0UL;
  y = 0xFFFFFFFFUL;
  e = 0x1UL;
  t_op();
  /* 15: 0x7FUL - 0x1UL = 0x7EUL */
  id = 15;
  x = 0x7FUL;
  y = 0x1UL;
  e = 0x7EUL;
  t_op();
  /* 16: 0x80UL - 0x7FUL = 0x1UL */
  id = 16;
  x = 0x80UL;
  y = 0x7FUL;
  e = 0x1UL;
  t_op();
  /* 17: 0x1UL - 0x7FUL = 0xFFFFFF82UL */
  id = 17;
  x = 0x1UL;
  y = 0x7FUL;
  e = 0xFFFFFF82UL;
  t_op();
  /* 18: 0x80UL - 0xFFFFFFFFUL = 0x81UL */
  id = 18;
  x = 0x80UL;
  y = 0xFFFFFFFFUL;
  e = 0x81UL;
  t_op();
  /* 19: 0x2UL - 0x1UL = 0x1UL */
  id = 19;
  x = 0x2UL;
  y = 0x1UL;
  e = 0x1UL;
  t_op();
  /* 20: 0x7FUL - 0xFFFFFFFFUL = 0x80UL */
  id = 20;
  x = 0x7FUL;
  y = 0xFFFFFFFFUL;
  e = 0x80UL;
  t_op();
  /* 21: 0x80UL - 0x1UL = 0x7FUL */
  id = 21;
  x = 0x80UL;
  y = 0x1UL;
  e = 0x7FUL;
  t_op();
  /* 22: 0x0UL - 0x1UL = 0xFFFFFFFFUL */
  id = 22;
  x = 0x0UL;
  y = 0x1UL;
  e = 0xFFFFFFFFUL;
  t_op();
  /* 23: 0xE638992EUL - 0x90BCE8F7UL = 0x557BB037UL */
  id = 23;
  x = 0xE638992EUL;
  y = 0x90BCE8F7UL;
  e = 0x557BB037UL;
  t_op();
  /* 24: 0x87EB2C28UL - 0x71348C4EUL = 0x16B69FDAUL */
  id = 24;
  x = 0x87EB2C28UL;
  y = 0x71348C4EUL;
  e = 0x16B69FDAUL;
  t_op();
  /* 25: 0x61F4EF74UL - 0xE6521CUL = 0x610E9D58UL */
  id = 25;
  x = 0x61F4EF74UL;
  y = 0xE6521CUL;
  e = 0x610E9D58UL;
  t_op();
  /* 26: 0x96415366UL - 0x18B97374UL = 0x7D87DFF2UL */
  id = 26;
  x = 0x96415366UL;
  y = 0x18B97374UL;
  e = 0x7D87DFF2UL;
  t_op();
  /* 27: 0xCA5D6D3BUL - 0xF773FFB8UL = 0xD2E96D83UL */
  id = 27;
  x = 0xCA5D6D3BUL;
  y = 0xF773FFB8UL;
  e = 0xD2E96D83UL;
  t_op();
  /* 28: 0xFE8A0B96UL - 0x71034A96UL = 0x8D86C100UL */
  id = 28;
  x = 0xFE8A0B96UL;
  y = 0x71034A96UL;
  e = 0x8D86C100UL;
  t_op();
  /* 29: 0x7E5B846EUL - 0x3602B4FCUL = 0x4858CF72UL */
  id = 29;
  x = 0x7E5B846EUL;
  y = 0x3602B4FCUL;
  e = 0x4858CF72UL;
  t_op();
  /* 30: 0x81B474EDUL - 0xDA2C577CUL = 0xA7881D71UL */
  id = 30;
  x = 0x81B474EDUL;
  y = 0xDA2C577CUL;
  e = 0xA7881D71UL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
