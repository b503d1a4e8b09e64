/* * of unsigned long long (written by gencases.py) */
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
  r = x * y;
  check();
}
void t_as(void) {
  r = x;
  r *= y;
  check();
}
void t_loc(void) {
  unsigned long long l;
  l = x;
  l *= y;
  r = l;
  check();
}
unsigned long long t_par(unsigned long long a, unsigned long long b) {
  a *= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k2(void) {
  r = x * 0x2ULL;
  check();
}
void t_k3(void) {
  r = x * 0x3ULL;
  check();
}
void t_k8(void) {
  r = x * 0x8ULL;
  check();
}
void t_k10(void) {
  r = x * 0xAULL;
  check();
}
void t_k255(void) {
  r = x * 0xFFULL;
  check();
}
void main(void) {
  /* 1: 0x1234ULL * 0x0ULL = 0x0ULL */
  id = 1;
  x = 0x1234ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_as();
  /* 2: 0x1234ULL * 0x1ULL = 0x1234ULL */
  id = 2;
  x = 0x1234ULL;
  y = 0x1ULL;
  e = 0x1234ULL;
  t_loc();
  /* 3: 0x1234ULL * 0xFFFFFFFFFFFFFFFFULL = 0xFFFFFFFFFFFFEDCCULL */
  id = 3;
  x = 0x1234ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFEDCCULL;
  t_pa();
  /* 4: 0x1234ULL * 0x80ULL = 0x91A00ULL */
  id = 4;
  x = 0x1234ULL;
  y = 0x80ULL;
  e = 0x91A00ULL;
  t_op();
  /* 5: 0x1234ULL * 0x1234ULL = 0x14B5A90ULL */
  id = 5;
  x = 0x1234ULL;
  y = 0x1234ULL;
  e = 0x14B5A90ULL;
  t_as();
  /* 6: 0x1234ULL * 0x3ULL = 0x369CULL */
  id = 6;
  x = 0x1234ULL;
  y = 0x3ULL;
  e = 0x369CULL;
  t_loc();
  /* 7: 0x1234ULL * 0xFFULL = 0x1221CCULL */
  id = 7;
  x = 0x1234ULL;
  y = 0xFFULL;
  e = 0x1221CCULL;
  t_pa();
  /* 8: 0x1234ULL * 0xFFFFFFFFFFFFFF80ULL = 0xFFFFFFFFFFF6E600ULL */
  id = 8;
  x = 0x1234ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0xFFFFFFFFFFF6E600ULL;
  t_op();
  /* 9: 0x235AE280390567C2ULL * 0x35ULL = 0x51D0E48BCE1E7B2AULL */
  id = 9;
  x = 0x235AE280390567C2ULL;
  y = 0x35ULL;
  e = 0x51D0E48BCE1E7B2AULL;
  t_as();
  /* 10: 0xDD93FA0CD581460BULL * 0x85ULL = 0x1DE0E8AAEC2963B7ULL */
  id = 10;
  x = 0xDD93FA0CD581460BULL;
  y = 0x85ULL;
  e = 0x1DE0E8AAEC2963B7ULL;
  t_loc();
  /* 11: 0x3051B3900334B01BULL * 0xA5E27D6E045DF64AULL = 0xEEFF2233F443D9CEULL */
  id = 11;
  x = 0x3051B3900334B01BULL;
  y = 0xA5E27D6E045DF64AULL;
  e = 0xEEFF2233F443D9CEULL;
  t_pa();
  /* 12: 0x8EC86D6C5539B994ULL * 0x9EULL = 0x1FB388DC99A08958ULL */
  id = 12;
  x = 0x8EC86D6C5539B994ULL;
  y = 0x9EULL;
  e = 0x1FB388DC99A08958ULL;
  t_op();
  /* 13: 0x4E5E2D419E5DC598ULL * 0x609D99CCULL = 0x18B9918B6C094D20ULL */
  id = 13;
  x = 0x4E5E2D419E5DC598ULL;
  y = 0x609D99CCULL;
  e = 0x18B9918B6C094D20ULL;
  t_as();
  /* 14: 0x63A05B058701F8ADULL * 0x20783D88ULL = 0x7E58341D626554E8ULL */
  id = 14;
  x = 0x63A05B058701F8ADULL;
  y = 0x20783D88ULL;
  e = 0x7E58341D626554E8ULL;
  t_loc();
  /* 15: 0xFFF80B3BADC1383DULL * 0xDC749B0ULL = 0x78F29EA15E4B0EF0ULL */
  id = 15;
  x = 0xFFF80B3BADC1383DULL;
  y = 0xDC749B0ULL;
  e = 0x78F29EA15E4B0EF0ULL;
  t_pa();
  /* 16: 0x6C426E402F730730ULL * 0xBFULL = 0xC59041E366D25CD0ULL */
  id = 16;
  x = 0x6C426E402F730730ULL;
  y = 0xBFULL;
  e = 0xC59041E366D25CD0ULL;
  t_op();
  /* 17: 0xFFFFFFFFFFFFFFFFULL * 0x2ULL */
  id = 17;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFEULL;
  t_k2();
  /* 18: 0xFFFFFFFFFFFFFFFFULL * 0x2ULL */
  id = 18;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFEULL;
  t_k2();
  /* 19: 0x1234567ULL * 0x2ULL */
  id = 19;
  x = 0x1234567ULL;
  e = 0x2468ACEULL;
  t_k2();
  /* 20: 0xFFFFFFFFFFFFFFFFULL * 0x3ULL */
  id = 20;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFDULL;
  t_k3();
  /* 21: 0xFFFFFFFFFFFFFFFFULL * 0x3ULL */
  id = 21;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFDULL;
  t_k3();
  /* 22: 0x1234567ULL * 0x3ULL */
  id = 22;
  x = 0x1234567ULL;
  e = 0x369D035ULL;
  t_k3();
  /* 23: 0xFFFFFFFFFFFFFFFFULL * 0x8ULL */
  id = 23;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFF8ULL;
  t_k8();
  /* 24: 0xFFFFFFFFFFFFFFFFULL * 0x8ULL */
  id = 24;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFF8ULL;
  t_k8();
  /* 25: 0x1234567ULL * 0x8ULL */
  id = 25;
  x = 0x1234567ULL;
  e = 0x91A2B38ULL;
  t_k8();
  /* 26: 0xFFFFFFFFFFFFFFFFULL * 0xAULL */
  id = 26;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFF6ULL;
  t_k10();
  /* 27: 0xFFFFFFFFFFFFFFFFULL * 0xAULL */
  id = 27;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFF6ULL;
  t_k10();
  /* 28: 0x1234567ULL * 0xAULL */
  id = 28;
  x = 0x1234567ULL;
  e = 0xB60B606ULL;
  t_k10();
  /* 29: 0xFFFFFFFFFFFFFFFFULL * 0xFFULL */
  id = 29;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFF01ULL;
  t_k255();
  /* 30: 0xFFFFFFFFFFFFFFFFULL * 0xFFULL */
  id = 30;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFF01ULL;
  t_k255();
  /* 31: 0x1234567ULL * 0xFFULL */
  id = 31;
  x = 0x1234567ULL;
  e = 0x122222199ULL;
  t_k255();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
