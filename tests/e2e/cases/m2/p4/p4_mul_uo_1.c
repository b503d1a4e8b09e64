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
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
