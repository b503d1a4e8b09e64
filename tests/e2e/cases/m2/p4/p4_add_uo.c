/* + of unsigned long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
unsigned long long x, y;
unsigned long long r, e;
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
  r = x + y;
  check();
}
void main(void) {
  /* 1: 0x0ULL + 0x7FULL = 0x7FULL */
  id = 1;
  x = 0x0ULL;
  y = 0x7FULL;
  e = 0x7FULL;
  t_op();
  /* 2: 0x1ULL + 0x2ULL = 0x3ULL */
  id = 2;
  x = 0x1ULL;
  y = 0x2ULL;
  e = 0x3ULL;
  t_op();
  /* 3: 0x7FULL + 0x1ULL = 0x80ULL */
  id = 3;
  x = 0x7FULL;
  y = 0x1ULL;
  e = 0x80ULL;
  t_op();
  /* 4: 0x80ULL + 0x0ULL = 0x80ULL */
  id = 4;
  x = 0x80ULL;
  y = 0x0ULL;
  e = 0x80ULL;
  t_op();
  /* 5: 0x80ULL + 0x80ULL = 0x100ULL */
  id = 5;
  x = 0x80ULL;
  y = 0x80ULL;
  e = 0x100ULL;
  t_op();
  /* 6: 0x1ULL + 0x7FULL = 0x80ULL */
  id = 6;
  x = 0x1ULL;
  y = 0x7FULL;
  e = 0x80ULL;
  t_op();
  /* 7: 0x0ULL + 0x2ULL = 0x2ULL */
  id = 7;
  x = 0x0ULL;
  y = 0x2ULL;
  e = 0x2ULL;
  t_op();
  /* 8: 0x1ULL + 0x1ULL = 0x2ULL */
  id = 8;
  x = 0x1ULL;
  y = 0x1ULL;
  e = 0x2ULL;
  t_op();
  /* 9: 0x1ULL + 0x0ULL = 0x1ULL */
  id = 9;
  x = 0x1ULL;
  y = 0x0ULL;
  e = 0x1ULL;
  t_op();
  /* 10: 0x80ULL + 0xFFFFFFFFFFFFFFFFULL = 0x7FULL */
  id = 10;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x7FULL;
  t_op();
  /* 11: 0x80ULL + 0x2ULL = 0x82ULL */
  id = 11;
  x = 0x80ULL;
  y = 0x2ULL;
  e = 0x82ULL;
  t_op();
  /* 12: 0x2ULL + 0x2ULL = 0x4ULL */
  id = 12;
  x = 0x2ULL;
  y = 0x2ULL;
  e = 0x4ULL;
  t_op();
  /* 13: 0x2ULL + 0x0ULL = 0x2ULL */
  id = 13;
  x = 0x2ULL;
  y = 0x0ULL;
  e = 0x2ULL;
  t_op();
  /* 14: 0x2ULL + 0x7FULL = 0x81ULL */
  id = 14;
  x = 0x2ULL;
  y = 0x7FULL;
  e = 0x81ULL;
  t_op();
  /* 15: 0x2ULL + 0xFFFFFFFFFFFFFFFFULL = 0x1ULL */
  id = 15;
  x = 0x2ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x1ULL;
  t_op();
  /* 16: 0x2ULL + 0x80ULL = 0x82ULL */
  id = 16;
  x = 0x2ULL;
  y = 0x80ULL;
  e = 0x82ULL;
  t_op();
  /* 17: 0xBCCCD573EA091E2DULL + 0x8563044946579EBCULL = 0x422FD9BD3060BCE9ULL */
  id = 17;
  x = 0xBCCCD573EA091E2DULL;
  y = 0x8563044946579EBCULL;
  e = 0x422FD9BD3060BCE9ULL;
  t_op();
  /* 18: 0x266940C860F666BULL + 0x34C405F521E5A5B4ULL = 0x372A9A01A7F50C1FULL */
  id = 18;
  x = 0x266940C860F666BULL;
  y = 0x34C405F521E5A5B4ULL;
  e = 0x372A9A01A7F50C1FULL;
  t_op();
  /* 19: 0x35349F82AC04B513ULL + 0x6343A876E2DF559ULL = 0x3B68DA0A1A32AA6CULL */
  id = 19;
  x = 0x35349F82AC04B513ULL;
  y = 0x6343A876E2DF559ULL;
  e = 0x3B68DA0A1A32AA6CULL;
  t_op();
  /* 20: 0x62E4A773B7854688ULL + 0x3CEDC71D97F70022ULL = 0x9FD26E914F7C46AAULL */
  id = 20;
  x = 0x62E4A773B7854688ULL;
  y = 0x3CEDC71D97F70022ULL;
  e = 0x9FD26E914F7C46AAULL;
  t_op();
  /* 21: 0x70CFA70AEEC32517ULL + 0xBDAA1A09106EFF40ULL = 0x2E79C113FF322457ULL */
  id = 21;
  x = 0x70CFA70AEEC32517ULL;
  y = 0xBDAA1A09106EFF40ULL;
  e = 0x2E79C113FF322457ULL;
  t_op();
  /* 22: 0xF88AD454070D7A06ULL + 0x8CFF198E53714A21ULL = 0x8589EDE25A7EC427ULL */
  id = 22;
  x = 0xF88AD454070D7A06ULL;
  y = 0x8CFF198E53714A21ULL;
  e = 0x8589EDE25A7EC427ULL;
  t_op();
  /* 23: 0x25341948DF639096ULL + 0xE6D8FF05FA8A599AULL = 0xC0D184ED9EDEA30ULL */
  id = 23;
  x = 0x25341948DF639096ULL;
  y = 0xE6D8FF05FA8A599AULL;
  e = 0xC0D184ED9EDEA30ULL;
  t_op();
  /* 24: 0xECA0A9DF8DD1BBBEULL + 0xC73F72E6A78D8666ULL = 0xB3E01CC6355F4224ULL */
  id = 24;
  x = 0xECA0A9DF8DD1BBBEULL;
  y = 0xC73F72E6A78D8666ULL;
  e = 0xB3E01CC6355F4224ULL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
