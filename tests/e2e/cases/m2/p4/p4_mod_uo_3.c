/* % of unsigned long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
unsigned long long x, y;
unsigned long long r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* Compares the result just stored in r with e; main must set id, x and e before each case, since
   nothing resets them in between. */
void check(void) {
  if (r != e) {
    fails++;
    /* Zero marks that no case has failed, which works because ids start at 1. */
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
/* The divisor is 2^63, so the remainder is x with its top bit cleared. As a signed value the same
   bits would be negative, so this depends on unsigned division. */
void t_k9223372036854775808(void) {
  r = x % 0x8000000000000000ULL;
  check();
}
void main(void) {
  /* 1: 0xFFFFFFFFFFFFFFFFULL % 0x2ULL */
  id = 1;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x1ULL;
  t_k2();
  /* 2: 0xFFFFFFFFFFFFFFFFULL % 0x2ULL */
  id = 2;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x1ULL;
  t_k2();
  /* 3: 0x1234567ULL % 0x2ULL */
  id = 3;
  x = 0x1234567ULL;
  e = 0x1ULL;
  t_k2();
  /* 4: 0xFFFFFFFFFFFFFFFFULL % 0x8ULL */
  id = 4;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x7ULL;
  t_k8();
  /* 5: 0xFFFFFFFFFFFFFFFFULL % 0x8ULL */
  id = 5;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x7ULL;
  t_k8();
  /* 6: 0x1234567ULL % 0x8ULL */
  id = 6;
  x = 0x1234567ULL;
  e = 0x7ULL;
  t_k8();
  /* 7: 0xFFFFFFFFFFFFFFFFULL % 0x3ULL */
  id = 7;
  x = 0xFFFFFFFFFFFFFFFFULL;
  /* 16 leaves 1 modulo 3, so the hex digits can be summed: 16 * 15 = 240, a multiple of 3. */
  e = 0x0ULL;
  t_k3();
  /* 8: 0xFFFFFFFFFFFFFFFFULL % 0x3ULL */
  id = 8;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_k3();
  /* 9: 0x1234567ULL % 0x3ULL */
  id = 9;
  x = 0x1234567ULL;
  /* The hex digit sum is 1+2+3+4+5+6+7 = 28, which leaves 1. */
  e = 0x1ULL;
  t_k3();
  /* 10: 0xFFFFFFFFFFFFFFFFULL % 0xAULL */
  id = 10;
  x = 0xFFFFFFFFFFFFFFFFULL;
  /* In decimal the dividend is 18446744073709551615, ending in 5. */
  e = 0x5ULL;
  t_k10();
  /* 11: 0xFFFFFFFFFFFFFFFFULL % 0xAULL */
  id = 11;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x5ULL;
  t_k10();
  /* 12: 0x1234567ULL % 0xAULL */
  id = 12;
  x = 0x1234567ULL;
  e = 0x3ULL;
  t_k10();
  /* 13: 0xFFFFFFFFFFFFFFFFULL % 0xFFULL */
  id = 13;
  x = 0xFFFFFFFFFFFFFFFFULL;
  /* 256 leaves 1 modulo 255, so the bytes can be summed: 8 * 255 leaves 0. */
  e = 0x0ULL;
  t_k255();
  /* 14: 0xFFFFFFFFFFFFFFFFULL % 0xFFULL */
  id = 14;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_k255();
  /* 15: 0x1234567ULL % 0xFFULL */
  id = 15;
  x = 0x1234567ULL;
  /* Byte sum: 0x01 + 0x23 + 0x45 + 0x67 = 0xD0, already below 255. */
  e = 0xD0ULL;
  t_k255();
  /* 16: 0xFFFFFFFFFFFFFFFFULL % 0x8000000000000000ULL */
  id = 16;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x7FFFFFFFFFFFFFFFULL;
  t_k9223372036854775808();
  /* 17: 0xFFFFFFFFFFFFFFFFULL % 0x8000000000000000ULL */
  id = 17;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x7FFFFFFFFFFFFFFFULL;
  t_k9223372036854775808();
  /* 18: 0x1234567ULL % 0x8000000000000000ULL */
  id = 18;
  x = 0x1234567ULL;
  /* The dividend is smaller than the divisor, so it comes back unchanged. */
  e = 0x1234567ULL;
  t_k9223372036854775808();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
