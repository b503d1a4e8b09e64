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
  /* 1: 0x0ULL * 0x0ULL = 0x0ULL */
  id = 1;
  x = 0x0ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_as();
  /* 2: 0x0ULL * 0x1ULL = 0x0ULL */
  id = 2;
  x = 0x0ULL;
  y = 0x1ULL;
  e = 0x0ULL;
  t_loc();
  /* 3: 0x0ULL * 0xFFFFFFFFFFFFFFFFULL = 0x0ULL */
  id = 3;
  x = 0x0ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_pa();
  /* 4: 0x0ULL * 0x80ULL = 0x0ULL */
  id = 4;
  x = 0x0ULL;
  y = 0x80ULL;
  e = 0x0ULL;
  t_op();
  /* 5: 0x0ULL * 0x1234ULL = 0x0ULL */
  id = 5;
  x = 0x0ULL;
  y = 0x1234ULL;
  e = 0x0ULL;
  t_as();
  /* 6: 0x0ULL * 0x3ULL = 0x0ULL */
  id = 6;
  x = 0x0ULL;
  y = 0x3ULL;
  e = 0x0ULL;
  t_loc();
  /* 7: 0x0ULL * 0xFFULL = 0x0ULL */
  id = 7;
  x = 0x0ULL;
  y = 0xFFULL;
  e = 0x0ULL;
  t_pa();
  /* 8: 0x0ULL * 0xFFFFFFFFFFFFFF80ULL = 0x0ULL */
  id = 8;
  x = 0x0ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0x0ULL;
  t_op();
  /* 9: 0x1ULL * 0x0ULL = 0x0ULL */
  id = 9;
  x = 0x1ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_as();
  /* 10: 0x1ULL * 0x1ULL = 0x1ULL */
  id = 10;
  x = 0x1ULL;
  y = 0x1ULL;
  e = 0x1ULL;
  t_loc();
  /* 11: 0x1ULL * 0xFFFFFFFFFFFFFFFFULL = 0xFFFFFFFFFFFFFFFFULL */
  id = 11;
  x = 0x1ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFFULL;
  t_pa();
  /* 12: 0x1ULL * 0x80ULL = 0x80ULL */
  id = 12;
  x = 0x1ULL;
  y = 0x80ULL;
  e = 0x80ULL;
  t_op();
  /* 13: 0x1ULL * 0x1234ULL = 0x1234ULL */
  id = 13;
  x = 0x1ULL;
  y = 0x1234ULL;
  e = 0x1234ULL;
  t_as();
  /* 14: 0x1ULL * 0x3ULL = 0x3ULL */
  id = 14;
  x = 0x1ULL;
  y = 0x3ULL;
  e = 0x3ULL;
  t_loc();
  /* 15: 0x1ULL * 0xFFULL = 0xFFULL */
  id = 15;
  x = 0x1ULL;
  y = 0xFFULL;
  e = 0xFFULL;
  t_pa();
  /* 16: 0x1ULL * 0xFFFFFFFFFFFFFF80ULL = 0xFFFFFFFFFFFFFF80ULL */
  id = 16;
  x = 0x1ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0xFFFFFFFFFFFFFF80ULL;
  t_op();
  /* 17: 0xFFFFFFFFFFFFFFFFULL * 0x0ULL = 0x0ULL */
  id = 17;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_as();
  /* 18: 0xFFFFFFFFFFFFFFFFULL * 0x1ULL = 0xFFFFFFFFFFFFFFFFULL */
  id = 18;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x1ULL;
  e = 0xFFFFFFFFFFFFFFFFULL;
  t_loc();
  /* 19: 0xFFFFFFFFFFFFFFFFULL * 0xFFFFFFFFFFFFFFFFULL = 0x1ULL */
  id = 19;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x1ULL;
  t_pa();
  /* 20: 0xFFFFFFFFFFFFFFFFULL * 0x80ULL = 0xFFFFFFFFFFFFFF80ULL */
  id = 20;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x80ULL;
  e = 0xFFFFFFFFFFFFFF80ULL;
  t_op();
  /* 21: 0xFFFFFFFFFFFFFFFFULL * 0x1234ULL = 0xFFFFFFFFFFFFEDCCULL */
  id = 21;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x1234ULL;
  e = 0xFFFFFFFFFFFFEDCCULL;
  t_as();
  /* 22: 0xFFFFFFFFFFFFFFFFULL * 0x3ULL = 0xFFFFFFFFFFFFFFFDULL */
  id = 22;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x3ULL;
  e = 0xFFFFFFFFFFFFFFFDULL;
  t_loc();
  /* 23: 0xFFFFFFFFFFFFFFFFULL * 0xFFULL = 0xFFFFFFFFFFFFFF01ULL */
  id = 23;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0xFFULL;
  e = 0xFFFFFFFFFFFFFF01ULL;
  t_pa();
  /* 24: 0xFFFFFFFFFFFFFFFFULL * 0xFFFFFFFFFFFFFF80ULL = 0x80ULL */
  id = 24;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0x80ULL;
  t_op();
  /* 25: 0x80ULL * 0x0ULL = 0x0ULL */
  id = 25;
  x = 0x80ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_as();
  /* 26: 0x80ULL * 0x1ULL = 0x80ULL */
  id = 26;
  x = 0x80ULL;
  y = 0x1ULL;
  e = 0x80ULL;
  t_loc();
  /* 27: 0x80ULL * 0xFFFFFFFFFFFFFFFFULL = 0xFFFFFFFFFFFFFF80ULL */
  id = 27;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFF80ULL;
  t_pa();
  /* 28: 0x80ULL * 0x80ULL = 0x4000ULL */
  id = 28;
  x = 0x80ULL;
  y = 0x80ULL;
  e = 0x4000ULL;
  t_op();
  /* 29: 0x80ULL * 0x1234ULL = 0x91A00ULL */
  id = 29;
  x = 0x80ULL;
  y = 0x1234ULL;
  e = 0x91A00ULL;
  t_as();
  /* 30: 0x80ULL * 0x3ULL = 0x180ULL */
  id = 30;
  x = 0x80ULL;
  y = 0x3ULL;
  e = 0x180ULL;
  t_loc();
  /* 31: 0x80ULL * 0xFFULL = 0x7F80ULL */
  id = 31;
  x = 0x80ULL;
  y = 0xFFULL;
  e = 0x7F80ULL;
  t_pa();
  /* 32: 0x80ULL * 0xFFFFFFFFFFFFFF80ULL = 0xFFFFFFFFFFFFC000ULL */
  id = 32;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0xFFFFFFFFFFFFC000ULL;
  t_op();
  /* 33: 0x1234ULL * 0x0ULL = 0x0ULL */
  id = 33;
  x = 0x1234ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_as();
  /* 34: 0x1234ULL * 0x1ULL = 0x1234ULL */
  id = 34;
  x = 0x1234ULL;
  y = 0x1ULL;
  e = 0x1234ULL;
  t_loc();
  /* 35: 0x1234ULL * 0xFFFFFFFFFFFFFFFFULL = 0xFFFFFFFFFFFFEDCCULL */
  id = 35;
  x = 0x1234ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFEDCCULL;
  t_pa();
  /* 36: 0x1234ULL * 0x80ULL = 0x91A00ULL */
  id = 36;
  x = 0x1234ULL;
  y = 0x80ULL;
  e = 0x91A00ULL;
  t_op();
  /* 37: 0x1234ULL * 0x1234ULL = 0x14B5A90ULL */
  id = 37;
  x = 0x1234ULL;
  y = 0x1234ULL;
  e = 0x14B5A90ULL;
  t_as();
  /* 38: 0x1234ULL * 0x3ULL = 0x369CULL */
  id = 38;
  x = 0x1234ULL;
  y = 0x3ULL;
  e = 0x369CULL;
  t_loc();
  /* 39: 0x1234ULL * 0xFFULL = 0x1221CCULL */
  id = 39;
  x = 0x1234ULL;
  y = 0xFFULL;
  e = 0x1221CCULL;
  t_pa();
  /* 40: 0x1234ULL * 0xFFFFFFFFFFFFFF80ULL = 0xFFFFFFFFFFF6E600ULL */
  id = 40;
  x = 0x1234ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0xFFFFFFFFFFF6E600ULL;
  t_op();
  /* 41: 0x235AE280390567C2ULL * 0x35ULL = 0x51D0E48BCE1E7B2AULL */
  id = 41;
  x = 0x235AE280390567C2ULL;
  y = 0x35ULL;
  e = 0x51D0E48BCE1E7B2AULL;
  t_as();
  /* 42: 0xDD93FA0CD581460BULL * 0x85ULL = 0x1DE0E8AAEC2963B7ULL */
  id = 42;
  x = 0xDD93FA0CD581460BULL;
  y = 0x85ULL;
  e = 0x1DE0E8AAEC2963B7ULL;
  t_loc();
  /* 43: 0x3051B3900334B01BULL * 0xA5E27D6E045DF64AULL = 0xEEFF2233F443D9CEULL */
  id = 43;
  x = 0x3051B3900334B01BULL;
  y = 0xA5E27D6E045DF64AULL;
  e = 0xEEFF2233F443D9CEULL;
  t_pa();
  /* 44: 0x8EC86D6C5539B994ULL * 0x9EULL = 0x1FB388DC99A08958ULL */
  id = 44;
  x = 0x8EC86D6C5539B994ULL;
  y = 0x9EULL;
  e = 0x1FB388DC99A08958ULL;
  t_op();
  /* 45: 0x4E5E2D419E5DC598ULL * 0x609D99CCULL = 0x18B9918B6C094D20ULL */
  id = 45;
  x = 0x4E5E2D419E5DC598ULL;
  y = 0x609D99CCULL;
  e = 0x18B9918B6C094D20ULL;
  t_as();
  /* 46: 0x63A05B058701F8ADULL * 0x20783D88ULL = 0x7E58341D626554E8ULL */
  id = 46;
  x = 0x63A05B058701F8ADULL;
  y = 0x20783D88ULL;
  e = 0x7E58341D626554E8ULL;
  t_loc();
  /* 47: 0xFFF80B3BADC1383DULL * 0xDC749B0ULL = 0x78F29EA15E4B0EF0ULL */
  id = 47;
  x = 0xFFF80B3BADC1383DULL;
  y = 0xDC749B0ULL;
  e = 0x78F29EA15E4B0EF0ULL;
  t_pa();
  /* 48: 0x6C426E402F730730ULL * 0xBFULL = 0xC59041E366D25CD0ULL */
  id = 48;
  x = 0x6C426E402F730730ULL;
  y = 0xBFULL;
  e = 0xC59041E366D25CD0ULL;
  t_op();
  /* 49: 0xFFFFFFFFFFFFFFFFULL * 0x2ULL */
  id = 49;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFEULL;
  t_k2();
  /* 50: 0xFFFFFFFFFFFFFFFFULL * 0x2ULL */
  id = 50;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFEULL;
  t_k2();
  /* 51: 0x1234567ULL * 0x2ULL */
  id = 51;
  x = 0x1234567ULL;
  e = 0x2468ACEULL;
  t_k2();
  /* 52: 0xFFFFFFFFFFFFFFFFULL * 0x3ULL */
  id = 52;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFDULL;
  t_k3();
  /* 53: 0xFFFFFFFFFFFFFFFFULL * 0x3ULL */
  id = 53;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFDULL;
  t_k3();
  /* 54: 0x1234567ULL * 0x3ULL */
  id = 54;
  x = 0x1234567ULL;
  e = 0x369D035ULL;
  t_k3();
  /* 55: 0xFFFFFFFFFFFFFFFFULL * 0x8ULL */
  id = 55;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFF8ULL;
  t_k8();
  /* 56: 0xFFFFFFFFFFFFFFFFULL * 0x8ULL */
  id = 56;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFF8ULL;
  t_k8();
  /* 57: 0x1234567ULL * 0x8ULL */
  id = 57;
  x = 0x1234567ULL;
  e = 0x91A2B38ULL;
  t_k8();
  /* 58: 0xFFFFFFFFFFFFFFFFULL * 0xAULL */
  id = 58;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFF6ULL;
  t_k10();
  /* 59: 0xFFFFFFFFFFFFFFFFULL * 0xAULL */
  id = 59;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFF6ULL;
  t_k10();
  /* 60: 0x1234567ULL * 0xAULL */
  id = 60;
  x = 0x1234567ULL;
  e = 0xB60B606ULL;
  t_k10();
  /* 61: 0xFFFFFFFFFFFFFFFFULL * 0xFFULL */
  id = 61;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFF01ULL;
  t_k255();
  /* 62: 0xFFFFFFFFFFFFFFFFULL * 0xFFULL */
  id = 62;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFF01ULL;
  t_k255();
  /* 63: 0x1234567ULL * 0xFFULL */
  id = 63;
  x = 0x1234567ULL;
  e = 0x122222199ULL;
  t_k255();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
