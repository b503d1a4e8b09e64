/* % of unsigned long long (written by gencases.py) */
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
  r = x % y;
  check();
}
void t_as(void) {
  r = x;
  r %= y;
  check();
}
void t_loc(void) {
  unsigned long long l;
  l = x;
  l %= y;
  r = l;
  check();
}
unsigned long long t_par(unsigned long long a, unsigned long long b) {
  a %= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x % 0x0ULL;
  check();
}
void t_k1(void) {
  r = x % 0x1ULL;
  check();
}
void t_k2(void) {
  r = x % 0x2ULL;
  check();
}
void t_k8(void) {
  r = x % 0x8ULL;
  check();
}
void t_k3(void) {
  r = x % 0x3ULL;
  check();
}
void t_k10(void) {
  r = x % 0xAULL;
  check();
}
void t_k255(void) {
  r = x % 0xFFULL;
  check();
}
void t_k9223372036854775808(void) {
  r = x % 0x8000000000000000ULL;
  check();
}
void main(void) {
  /* 1: 0x80ULL % 0x2ULL = 0x0ULL */
  id = 1;
  x = 0x80ULL;
  y = 0x2ULL;
  e = 0x0ULL;
  t_as();
  /* 2: 0x80ULL % 0xFFFFFFFFFFFFFFFFULL = 0x80ULL */
  id = 2;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x80ULL;
  t_loc();
  /* 3: 0x80ULL % 0xFFFFFFFFFFFFFFFEULL = 0x80ULL */
  id = 3;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFFFEULL;
  e = 0x80ULL;
  t_pa();
  /* 4: 0x80ULL % 0x3ULL = 0x2ULL */
  id = 4;
  x = 0x80ULL;
  y = 0x3ULL;
  e = 0x2ULL;
  t_op();
  /* 5: 0x80ULL % 0xFFULL = 0x80ULL */
  id = 5;
  x = 0x80ULL;
  y = 0xFFULL;
  e = 0x80ULL;
  t_as();
  /* 6: 0x80ULL % 0xFFFFFFFFFFFFFF80ULL = 0x80ULL */
  id = 6;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0x80ULL;
  t_loc();
  /* 7: 0x80ULL % 0x7ULL = 0x2ULL */
  id = 7;
  x = 0x80ULL;
  y = 0x7ULL;
  e = 0x2ULL;
  t_pa();
  /* 8: 0x80ULL % 0x100ULL = 0x80ULL */
  id = 8;
  x = 0x80ULL;
  y = 0x100ULL;
  e = 0x80ULL;
  t_op();
  /* 9: 0x1234ULL % 0x0ULL = 0x1234ULL */
  id = 9;
  x = 0x1234ULL;
  y = 0x0ULL;
  e = 0x1234ULL;
  t_as();
  /* 10: 0x1234ULL % 0x1ULL = 0x0ULL */
  id = 10;
  x = 0x1234ULL;
  y = 0x1ULL;
  e = 0x0ULL;
  t_loc();
  /* 11: 0x1234ULL % 0x2ULL = 0x0ULL */
  id = 11;
  x = 0x1234ULL;
  y = 0x2ULL;
  e = 0x0ULL;
  t_pa();
  /* 12: 0x1234ULL % 0xFFFFFFFFFFFFFFFFULL = 0x1234ULL */
  id = 12;
  x = 0x1234ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x1234ULL;
  t_op();
  /* 13: 0x1234ULL % 0xFFFFFFFFFFFFFFFEULL = 0x1234ULL */
  id = 13;
  x = 0x1234ULL;
  y = 0xFFFFFFFFFFFFFFFEULL;
  e = 0x1234ULL;
  t_as();
  /* 14: 0x1234ULL % 0x3ULL = 0x1ULL */
  id = 14;
  x = 0x1234ULL;
  y = 0x3ULL;
  e = 0x1ULL;
  t_loc();
  /* 15: 0x1234ULL % 0xFFULL = 0x46ULL */
  id = 15;
  x = 0x1234ULL;
  y = 0xFFULL;
  e = 0x46ULL;
  t_pa();
  /* 16: 0x1234ULL % 0xFFFFFFFFFFFFFF80ULL = 0x1234ULL */
  id = 16;
  x = 0x1234ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0x1234ULL;
  t_op();
  /* 17: 0x1234ULL % 0x7ULL = 0x5ULL */
  id = 17;
  x = 0x1234ULL;
  y = 0x7ULL;
  e = 0x5ULL;
  t_as();
  /* 18: 0x1234ULL % 0x100ULL = 0x34ULL */
  id = 18;
  x = 0x1234ULL;
  y = 0x100ULL;
  e = 0x34ULL;
  t_loc();
  /* 19: 0xF70F14C2C8B62470ULL % 0x5997E1804BF193FULL = 0xAD68A1F7DDCD9CULL */
  id = 19;
  x = 0xF70F14C2C8B62470ULL;
  y = 0x5997E1804BF193FULL;
  e = 0xAD68A1F7DDCD9CULL;
  t_pa();
  /* 20: 0x1F9D639689B695FEULL % 0x96E3F022ULL = 0x8222FF2CULL */
  id = 20;
  x = 0x1F9D639689B695FEULL;
  y = 0x96E3F022ULL;
  e = 0x8222FF2CULL;
  t_op();
  /* 21: 0x5C6DB724CD4153E4ULL % 0x80B35782419DAD4EULL = 0x5C6DB724CD4153E4ULL */
  id = 21;
  x = 0x5C6DB724CD4153E4ULL;
  y = 0x80B35782419DAD4EULL;
  e = 0x5C6DB724CD4153E4ULL;
  t_as();
  /* 22: 0x5456305A7397AED4ULL % 0x41ULL = 0x3CULL */
  id = 22;
  x = 0x5456305A7397AED4ULL;
  y = 0x41ULL;
  e = 0x3CULL;
  t_loc();
  /* 23: 0x691B3874FB4798CBULL % 0x9CB7A471ULL = 0x1E0CECB1ULL */
  id = 23;
  x = 0x691B3874FB4798CBULL;
  y = 0x9CB7A471ULL;
  e = 0x1E0CECB1ULL;
  t_pa();
  /* 24: 0x44978D497C43799CULL % 0x79ULL = 0x74ULL */
  id = 24;
  x = 0x44978D497C43799CULL;
  y = 0x79ULL;
  e = 0x74ULL;
  t_op();
  /* 25: 0x7A8187F7A8027601ULL % 0x24663CBDULL = 0xEA1521AULL */
  id = 25;
  x = 0x7A8187F7A8027601ULL;
  y = 0x24663CBDULL;
  e = 0xEA1521AULL;
  t_as();
  /* 26: 0x60A267D1B8A578BCULL % 0x4E409ECEULL = 0x4C41C762ULL */
  id = 26;
  x = 0x60A267D1B8A578BCULL;
  y = 0x4E409ECEULL;
  e = 0x4C41C762ULL;
  t_loc();
  /* 27: 0xFFFFFFFFFFFFFFFFULL % 0x0ULL */
  id = 27;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFFULL;
  t_k0();
  /* 28: 0xFFFFFFFFFFFFFFFFULL % 0x0ULL */
  id = 28;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFFULL;
  t_k0();
  /* 29: 0x1234567ULL % 0x0ULL */
  id = 29;
  x = 0x1234567ULL;
  e = 0x1234567ULL;
  t_k0();
  /* 30: 0xFFFFFFFFFFFFFFFFULL % 0x1ULL */
  id = 30;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_k1();
  /* 31: 0xFFFFFFFFFFFFFFFFULL % 0x1ULL */
  id = 31;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_k1();
  /* 32: 0x1234567ULL % 0x1ULL */
  id = 32;
  x = 0x1234567ULL;
  e = 0x0ULL;
  t_k1();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
