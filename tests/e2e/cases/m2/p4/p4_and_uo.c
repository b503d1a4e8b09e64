/* & of unsigned long long (written by gencases.py) */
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
  r = x & y;
  check();
}
void main(void) {
  /* 1: 0xFFFFFFFFFFFFFFFFULL & 0x2ULL = 0x2ULL */
  id = 1;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x2ULL;
  e = 0x2ULL;
  t_op();
  /* 2: 0x7FULL & 0x0ULL = 0x0ULL */
  id = 2;
  x = 0x7FULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_op();
  /* 3: 0x1ULL & 0x80ULL = 0x0ULL */
  id = 3;
  x = 0x1ULL;
  y = 0x80ULL;
  e = 0x0ULL;
  t_op();
  /* 4: 0x2ULL & 0x2ULL = 0x2ULL */
  id = 4;
  x = 0x2ULL;
  y = 0x2ULL;
  e = 0x2ULL;
  t_op();
  /* 5: 0x2ULL & 0x80ULL = 0x0ULL */
  id = 5;
  x = 0x2ULL;
  y = 0x80ULL;
  e = 0x0ULL;
  t_op();
  /* 6: 0x0ULL & 0x2ULL = 0x0ULL */
  id = 6;
  x = 0x0ULL;
  y = 0x2ULL;
  e = 0x0ULL;
  t_op();
  /* 7: 0x1ULL & 0x2ULL = 0x0ULL */
  id = 7;
  x = 0x1ULL;
  y = 0x2ULL;
  e = 0x0ULL;
  t_op();
  /* 8: 0x7FULL & 0x2ULL = 0x2ULL */
  id = 8;
  x = 0x7FULL;
  y = 0x2ULL;
  e = 0x2ULL;
  t_op();
  /* 9: 0x80ULL & 0x7FULL = 0x0ULL */
  id = 9;
  x = 0x80ULL;
  y = 0x7FULL;
  e = 0x0ULL;
  t_op();
  /* 10: 0x80ULL & 0xFFFFFFFFFFFFFFFFULL = 0x80ULL */
  id = 10;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x80ULL;
  t_op();
  /* 11: 0x80ULL & 0x2ULL = 0x0ULL */
  id = 11;
  x = 0x80ULL;
  y = 0x2ULL;
  e = 0x0ULL;
  t_op();
  /* 12: 0x7FULL & 0xFFFFFFFFFFFFFFFFULL = 0x7FULL */
  id = 12;
  x = 0x7FULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x7FULL;
  t_op();
  /* 13: 0x2ULL & 0x0ULL = 0x0ULL */
  id = 13;
  x = 0x2ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_op();
  /* 14: 0xFFFFFFFFFFFFFFFFULL & 0x80ULL = 0x80ULL */
  id = 14;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x80ULL;
  e = 0x80ULL;
  t_op();
  /* 15: 0x80ULL & 0x0ULL = 0x0ULL */
  id = 15;
  x = 0x80ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_op();
  /* 16: 0x2ULL & 0x7FULL = 0x2ULL */
  id = 16;
  x = 0x2ULL;
  y = 0x7FULL;
  e = 0x2ULL;
  t_op();
  /* 17: 0x7FB166519EEBC784ULL & 0x6635D0B269642572ULL = 0x6631401008600500ULL */
  id = 17;
  x = 0x7FB166519EEBC784ULL;
  y = 0x6635D0B269642572ULL;
  e = 0x6631401008600500ULL;
  t_op();
  /* 18: 0x2C9611993B8AB5A4ULL & 0xB35B1F3E9B90C56ULL = 0x814119129880404ULL */
  id = 18;
  x = 0x2C9611993B8AB5A4ULL;
  y = 0xB35B1F3E9B90C56ULL;
  e = 0x814119129880404ULL;
  t_op();
  /* 19: 0x8B7225F6C079F23EULL & 0x76241634386EB1D3ULL = 0x22004340068B012ULL */
  id = 19;
  x = 0x8B7225F6C079F23EULL;
  y = 0x76241634386EB1D3ULL;
  e = 0x22004340068B012ULL;
  t_op();
  /* 20: 0xFA34C0EDA3F2289ULL & 0x6B8D689A98DAC64ULL = 0x6A04408880D2000ULL */
  id = 20;
  x = 0xFA34C0EDA3F2289ULL;
  y = 0x6B8D689A98DAC64ULL;
  e = 0x6A04408880D2000ULL;
  t_op();
  /* 21: 0x5313614FD3F16F2BULL & 0x21224FF242E96AA0ULL = 0x102414242E16A20ULL */
  id = 21;
  x = 0x5313614FD3F16F2BULL;
  y = 0x21224FF242E96AA0ULL;
  e = 0x102414242E16A20ULL;
  t_op();
  /* 22: 0x37BBBE16228E44CBULL & 0x7987199FB421F439ULL = 0x3183181620004409ULL */
  id = 22;
  x = 0x37BBBE16228E44CBULL;
  y = 0x7987199FB421F439ULL;
  e = 0x3183181620004409ULL;
  t_op();
  /* 23: 0xA64B01962793D3E8ULL & 0xE6B2792355408A8ULL = 0x64B0192251000A8ULL */
  id = 23;
  x = 0xA64B01962793D3E8ULL;
  y = 0xE6B2792355408A8ULL;
  e = 0x64B0192251000A8ULL;
  t_op();
  /* 24: 0xA50A450EF31CAA1EULL & 0xA47FAF535A00231DULL = 0xA40A05025200221CULL */
  id = 24;
  x = 0xA50A450EF31CAA1EULL;
  y = 0xA47FAF535A00231DULL;
  e = 0xA40A05025200221CULL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
