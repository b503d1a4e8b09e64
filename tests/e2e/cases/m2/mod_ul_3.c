/* % of unsigned long (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
/* main numbers its cases from 1, which leaves 0 in first free to mean that nothing has failed. */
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
/* The divisor is a literal, so y plays no part. For this power of two the unsigned remainder
   equals x & 1. */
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
/* The divisor has only bit 31 set, so the remainder is x with that bit cleared. Read as a signed
   long, the same pattern would be negative. */
void t_k2147483648(void) {
  r = x % 0x80000000UL;
  check();
}
void main(void) {
  /* 1: 0xFFFFFFFFUL % 0x2UL */
  id = 1;
  x = 0xFFFFFFFFUL;
  e = 0x1UL;
  t_k2();
  /* 2: 0xFFFFFFFFUL % 0x2UL */
  id = 2;
  x = 0xFFFFFFFFUL;
  e = 0x1UL;
  t_k2();
  /* 3: 0x1234567UL % 0x2UL */
  id = 3;
  x = 0x1234567UL;
  e = 0x1UL;
  t_k2();
  /* 4: 0xFFFFFFFFUL % 0x8UL */
  id = 4;
  x = 0xFFFFFFFFUL;
  /* The remainder by 8 is the low three bits, all set here. */
  e = 0x7UL;
  t_k8();
  /* 5: 0xFFFFFFFFUL % 0x8UL */
  id = 5;
  x = 0xFFFFFFFFUL;
  e = 0x7UL;
  t_k8();
  /* 6: 0x1234567UL % 0x8UL */
  id = 6;
  x = 0x1234567UL;
  e = 0x7UL;
  t_k8();
  /* 7: 0xFFFFFFFFUL % 0x3UL */
  id = 7;
  x = 0xFFFFFFFFUL;
  /* 0xFFFFFFFF is 3 * 0x55555555. Treating x as signed -1 would leave -1 instead of 0. */
  e = 0x0UL;
  t_k3();
  /* 8: 0xFFFFFFFFUL % 0x3UL */
  id = 8;
  x = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_k3();
  /* 9: 0x1234567UL % 0x3UL */
  id = 9;
  x = 0x1234567UL;
  e = 0x1UL;
  t_k3();
  /* 10: 0xFFFFFFFFUL % 0xAUL */
  id = 10;
  x = 0xFFFFFFFFUL;
  /* x is 4294967295 in decimal, so the remainder is its last digit. */
  e = 0x5UL;
  t_k10();
  /* 11: 0xFFFFFFFFUL % 0xAUL */
  id = 11;
  x = 0xFFFFFFFFUL;
  e = 0x5UL;
  t_k10();
  /* 12: 0x1234567UL % 0xAUL */
  id = 12;
  x = 0x1234567UL;
  e = 0x3UL;
  t_k10();
  /* 13: 0xFFFFFFFFUL % 0xFFUL */
  id = 13;
  x = 0xFFFFFFFFUL;
  /* 0xFFFFFFFF is 0xFF * 0x01010101, an exact multiple. */
  e = 0x0UL;
  t_k255();
  /* 14: 0xFFFFFFFFUL % 0xFFUL */
  id = 14;
  x = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_k255();
  /* 15: 0x1234567UL % 0xFFUL */
  id = 15;
  x = 0x1234567UL;
  /* 256 leaves 1 when divided by 255, so the bytes can be summed: 0x01 + 0x23 + 0x45 + 0x67 =
     0xD0. */
  e = 0xD0UL;
  t_k255();
  /* 16: 0xFFFFFFFFUL % 0x80000000UL */
  id = 16;
  x = 0xFFFFFFFFUL;
  e = 0x7FFFFFFFUL;
  t_k2147483648();
  /* 17: 0xFFFFFFFFUL % 0x80000000UL */
  id = 17;
  x = 0xFFFFFFFFUL;
  e = 0x7FFFFFFFUL;
  t_k2147483648();
  /* 18: 0x1234567UL % 0x80000000UL */
  id = 18;
  x = 0x1234567UL;
  /* x is below 0x80000000, so it is returned whole. */
  e = 0x1234567UL;
  t_k2147483648();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
