/* % of unsigned long (written by gencases.py) */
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
  r = x % y;
  check();
}
void t_as(void) {
  r = x;
  r %= y;
  check();
}
void t_loc(void) {
  unsigned long l;
  l = x;
  l %= y;
  r = l;
  check();
}
unsigned long t_par(unsigned long a, unsigned long b) {
  a %= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x % 0x0UL;
  check();
}
void t_k1(void) {
  r = x % 0x1UL;
  check();
}
void t_k2(void) {
  r = x % 0x2UL;
  check();
}
void t_k8(void) {
  r = x % 0x8UL;
  check();
}
void t_k3(void) {
  r = x % 0x3UL;
  check();
}
void t_k10(void) {
  r = x % 0xAUL;
  check();
}
void t_k255(void) {
  r = x % 0xFFUL;
  check();
}
void t_k2147483648(void) {
  r = x % 0x80000000UL;
  check();
}
void main(void) {
  /* 1: 0x80UL % 0x2UL = 0x0UL */
  id = 1;
  x = 0x80UL;
  y = 0x2UL;
  e = 0x0UL;
  t_as();
  /* 2: 0x80UL % 0xFFFFFFFFUL = 0x80UL */
  id = 2;
  x = 0x80UL;
  y = 0xFFFFFFFFUL;
  e = 0x80UL;
  t_loc();
  /* 3: 0x80UL % 0xFFFFFFFEUL = 0x80UL */
  id = 3;
  x = 0x80UL;
  y = 0xFFFFFFFEUL;
  e = 0x80UL;
  t_pa();
  /* 4: 0x80UL % 0x3UL = 0x2UL */
  id = 4;
  x = 0x80UL;
  y = 0x3UL;
  e = 0x2UL;
  t_op();
  /* 5: 0x80UL % 0xFFUL = 0x80UL */
  id = 5;
  x = 0x80UL;
  y = 0xFFUL;
  e = 0x80UL;
  t_as();
  /* 6: 0x80UL % 0xFFFFFF80UL = 0x80UL */
  id = 6;
  x = 0x80UL;
  y = 0xFFFFFF80UL;
  e = 0x80UL;
  t_loc();
  /* 7: 0x80UL % 0x7UL = 0x2UL */
  id = 7;
  x = 0x80UL;
  y = 0x7UL;
  e = 0x2UL;
  t_pa();
  /* 8: 0x80UL % 0x100UL = 0x80UL */
  id = 8;
  x = 0x80UL;
  y = 0x100UL;
  e = 0x80UL;
  t_op();
  /* 9: 0x1234UL % 0x0UL = 0x1234UL */
  id = 9;
  x = 0x1234UL;
  y = 0x0UL;
  e = 0x1234UL;
  t_as();
  /* 10: 0x1234UL % 0x1UL = 0x0UL */
  id = 10;
  x = 0x1234UL;
  y = 0x1UL;
  e = 0x0UL;
  t_loc();
  /* 11: 0x1234UL % 0x2UL = 0x0UL */
  id = 11;
  x = 0x1234UL;
  y = 0x2UL;
  e = 0x0UL;
  t_pa();
  /* 12: 0x1234UL % 0xFFFFFFFFUL = 0x1234UL */
  id = 12;
  x = 0x1234UL;
  y = 0xFFFFFFFFUL;
  e = 0x1234UL;
  t_op();
  /* 13: 0x1234UL % 0xFFFFFFFEUL = 0x1234UL */
  id = 13;
  x = 0x1234UL;
  y = 0xFFFFFFFEUL;
  e = 0x1234UL;
  t_as();
  /* 14: 0x1234UL % 0x3UL = 0x1UL */
  id = 14;
  x = 0x1234UL;
  y = 0x3UL;
  e = 0x1UL;
  t_loc();
  /* 15: 0x1234UL % 0xFFUL = 0x46UL */
  id = 15;
  x = 0x1234UL;
  y = 0xFFUL;
  e = 0x46UL;
  t_pa();
  /* 16: 0x1234UL % 0xFFFFFF80UL = 0x1234UL */
  id = 16;
  x = 0x1234UL;
  y = 0xFFFFFF80UL;
  e = 0x1234UL;
  t_op();
  /* 17: 0x1234UL % 0x7UL = 0x5UL */
  id = 17;
  x = 0x1234UL;
  y = 0x7UL;
  e = 0x5UL;
  t_as();
  /* 18: 0x1234UL % 0x100UL = 0x34UL */
  id = 18;
  x = 0x1234UL;
  y = 0x100UL;
  e = 0x34UL;
  t_loc();
  /* 19: 0x19A3C26CUL % 0x5CAAUL = 0x2CFAUL */
  id = 19;
  x = 0x19A3C26CUL;
  y = 0x5CAAUL;
  e = 0x2CFAUL;
  t_pa();
  /* 20: 0xF6432CB9UL % 0xAE50328CUL = 0x47F2FA2DUL */
  id = 20;
  x = 0xF6432CB9UL;
  y = 0xAE50328CUL;
  e = 0x47F2FA2DUL;
  t_op();
  /* 21: 0xA026E64AUL % 0x9B48D67BUL = 0x4DE0FCFUL */
  id = 21;
  x = 0xA026E64AUL;
  y = 0x9B48D67BUL;
  e = 0x4DE0FCFUL;
  t_as();
  /* 22: 0x517DCA2CUL % 0x9A56B01UL = 0x4527224UL */
  id = 22;
  x = 0x517DCA2CUL;
  y = 0x9A56B01UL;
  e = 0x4527224UL;
  t_loc();
  /* 23: 0xA0C517E9UL % 0x18UL = 0x1UL */
  id = 23;
  x = 0xA0C517E9UL;
  y = 0x18UL;
  e = 0x1UL;
  t_pa();
  /* 24: 0xB6C4787AUL % 0xB967FE2UL = 0x8F2FA3CUL */
  id = 24;
  x = 0xB6C4787AUL;
  y = 0xB967FE2UL;
  e = 0x8F2FA3CUL;
  t_op();
  /* 25: 0xA544161EUL % 0x7674UL = 0x6CA2UL */
  id = 25;
  x = 0xA544161EUL;
  y = 0x7674UL;
  e = 0x6CA2UL;
  t_as();
  /* 26: 0xB95E481EUL % 0xA1131472UL = 0x184B33ACUL */
  id = 26;
  x = 0xB95E481EUL;
  y = 0xA1131472UL;
  e = 0x184B33ACUL;
  t_loc();
  /* 27: 0xFFFFFFFFUL % 0x0UL */
  id = 27;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_k0();
  /* 28: 0xFFFFFFFFUL % 0x0UL */
  id = 28;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_k0();
  /* 29: 0x1234567UL % 0x0UL */
  id = 29;
  x = 0x1234567UL;
  e = 0x1234567UL;
  t_k0();
  /* 30: 0xFFFFFFFFUL % 0x1UL */
  id = 30;
  x = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_k1();
  /* 31: 0xFFFFFFFFUL % 0x1UL */
  id = 31;
  x = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_k1();
  /* 32: 0x1234567UL % 0x1UL */
  id = 32;
  x = 0x1234567UL;
  e = 0x0UL;
  t_k1();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
