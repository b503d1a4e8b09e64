/* unary and compound forms of unsigned long (written by gencases.py) */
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
void t_neg(void) {
  r = -x;
  check();
}
void t_compl(void) {
  r = ~x;
  check();
}
void t_aplus(void) {
  r = x;
  r += y;
  check();
}
void t_aminus(void) {
  r = x;
  r -= y;
  check();
}
void t_aand(void) {
  r = x;
  r &= y;
  check();
}
void t_aor(void) {
  r = x;
  r |= y;
  check();
}
void t_axor(void) {
  r = x;
  r ^= y;
  check();
}
void t_bit(void) {
  r = x;
  r |= 0x01000000L;
  r |= 0x100L;
  check();
}
void t_bitc(void) {
  r = x;
  r &= ~0x01000000L;
  r &= ~1L;
  r = r & ~0x100L;
  r = r | 0x10000L;
  check();
}
void t_inc(void) {
  r = x;
  r++;
  check();
}
void t_dec(void) {
  r = x;
  r--;
  check();
}
void t_local(void) {
  unsigned long l;
  l = x;
  l += y;
  l ^= 0x5AL;
  r = l;
  check();
}
unsigned long t_par(unsigned long a, unsigned long b) {
  a += b;
  return a;
}
void t_param(void) {
  r = t_par(x, y);
  check();
}
void main(void) {
  /* 1: neg(0x1UL, 0x97BAF6F0UL) = 0xFFFFFFFFUL */
  id = 1;
  x = 0x1UL;
  y = 0x97BAF6F0UL;
  e = 0xFFFFFFFFUL;
  t_neg();
  /* 2: neg(0xFFFFFFFFUL, 0xE04B2558UL) = 0x1UL */
  id = 2;
  x = 0xFFFFFFFFUL;
  y = 0xE04B2558UL;
  e = 0x1UL;
  t_neg();
  /* 3: neg(0x2UL, 0x8E96BB0BUL) = 0xFFFFFFFEUL */
  id = 3;
  x = 0x2UL;
  y = 0x8E96BB0BUL;
  e = 0xFFFFFFFEUL;
  t_neg();
  /* 4: compl(0x1UL, 0xBD873311UL) = 0xFFFFFFFEUL */
  id = 4;
  x = 0x1UL;
  y = 0xBD873311UL;
  e = 0xFFFFFFFEUL;
  t_compl();
  /* 5: compl(0xFFFFFFFFUL, 0x6E620A2EUL) = 0x0UL */
  id = 5;
  x = 0xFFFFFFFFUL;
  y = 0x6E620A2EUL;
  e = 0x0UL;
  t_compl();
  /* 6: compl(0x2UL, 0x614F5169UL) = 0xFFFFFFFDUL */
  id = 6;
  x = 0x2UL;
  y = 0x614F5169UL;
  e = 0xFFFFFFFDUL;
  t_compl();
  /* 7: aplus(0x1UL, 0x7F83B9EUL) = 0x7F83B9FUL */
  id = 7;
  x = 0x1UL;
  y = 0x7F83B9EUL;
  e = 0x7F83B9FUL;
  t_aplus();
  /* 8: aplus(0xFFFFFFFFUL, 0xCD6FBC9DUL) = 0xCD6FBC9CUL */
  id = 8;
  x = 0xFFFFFFFFUL;
  y = 0xCD6FBC9DUL;
  e = 0xCD6FBC9CUL;
  t_aplus();
  /* 9: aplus(0x2UL, 0x8BED28F6UL) = 0x8BED28F8UL */
  id = 9;
  x = 0x2UL;
  y = 0x8BED28F6UL;
  e = 0x8BED28F8UL;
  t_aplus();
  /* 10: aminus(0x1UL, 0x5D81A542UL) = 0xA27E5ABFUL */
  id = 10;
  x = 0x1UL;
  y = 0x5D81A542UL;
  e = 0xA27E5ABFUL;
  t_aminus();
  /* 11: aminus(0xFFFFFFFFUL, 0x53F06B1UL) = 0xFAC0F94EUL */
  id = 11;
  x = 0xFFFFFFFFUL;
  y = 0x53F06B1UL;
  e = 0xFAC0F94EUL;
  t_aminus();
  /* 12: aminus(0x2UL, 0xD422C4E4UL) = 0x2BDD3B1EUL */
  id = 12;
  x = 0x2UL;
  y = 0xD422C4E4UL;
  e = 0x2BDD3B1EUL;
  t_aminus();
  /* 13: aand(0x1UL, 0x7320F182UL) = 0x0UL */
  id = 13;
  x = 0x1UL;
  y = 0x7320F182UL;
  e = 0x0UL;
  t_aand();
  /* 14: aand(0xFFFFFFFFUL, 0xE10B4D0FUL) = 0xE10B4D0FUL */
  id = 14;
  x = 0xFFFFFFFFUL;
  y = 0xE10B4D0FUL;
  e = 0xE10B4D0FUL;
  t_aand();
  /* 15: aand(0x2UL, 0x1694843CUL) = 0x0UL */
  id = 15;
  x = 0x2UL;
  y = 0x1694843CUL;
  e = 0x0UL;
  t_aand();
  /* 16: aor(0x1UL, 0xE5958535UL) = 0xE5958535UL */
  id = 16;
  x = 0x1UL;
  y = 0xE5958535UL;
  e = 0xE5958535UL;
  t_aor();
  /* 17: aor(0xFFFFFFFFUL, 0x309B6E3FUL) = 0xFFFFFFFFUL */
  id = 17;
  x = 0xFFFFFFFFUL;
  y = 0x309B6E3FUL;
  e = 0xFFFFFFFFUL;
  t_aor();
  /* 18: aor(0x2UL, 0xE9012A06UL) = 0xE9012A06UL */
  id = 18;
  x = 0x2UL;
  y = 0xE9012A06UL;
  e = 0xE9012A06UL;
  t_aor();
  /* 19: axor(0x1UL, 0x265643BAUL) = 0x265643BBUL */
  id = 19;
  x = 0x1UL;
  y = 0x265643BAUL;
  e = 0x265643BBUL;
  t_axor();
  /* 20: axor(0xFFFFFFFFUL, 0xB1426B46UL) = 0x4EBD94B9UL */
  id = 20;
  x = 0xFFFFFFFFUL;
  y = 0xB1426B46UL;
  e = 0x4EBD94B9UL;
  t_axor();
  /* 21: axor(0x2UL, 0x2772E094UL) = 0x2772E096UL */
  id = 21;
  x = 0x2UL;
  y = 0x2772E094UL;
  e = 0x2772E096UL;
  t_axor();
  /* 22: bit(0x1UL, 0x7F89C48AUL) = 0x1000101UL */
  id = 22;
  x = 0x1UL;
  y = 0x7F89C48AUL;
  e = 0x1000101UL;
  t_bit();
  /* 23: bit(0xFFFFFFFFUL, 0xBA3BC84CUL) = 0xFFFFFFFFUL */
  id = 23;
  x = 0xFFFFFFFFUL;
  y = 0xBA3BC84CUL;
  e = 0xFFFFFFFFUL;
  t_bit();
  /* 24: bit(0x2UL, 0x49DE4C50UL) = 0x1000102UL */
  id = 24;
  x = 0x2UL;
  y = 0x49DE4C50UL;
  e = 0x1000102UL;
  t_bit();
  /* 25: bitc(0x1UL, 0x0UL) = 0x10000UL */
  id = 25;
  x = 0x1UL;
  y = 0x0UL;
  e = 0x10000UL;
  t_bitc();
  /* 26: bitc(0xFFFFFFFFUL, 0x0UL) = 0xFEFFFEFEUL */
  id = 26;
  x = 0xFFFFFFFFUL;
  y = 0x0UL;
  e = 0xFEFFFEFEUL;
  t_bitc();
  /* 27: bitc(0x2UL, 0x0UL) = 0x10002UL */
  id = 27;
  x = 0x2UL;
  y = 0x0UL;
  e = 0x10002UL;
  t_bitc();
  /* 28: inc(0x1UL, 0x0UL) = 0x2UL */
  id = 28;
  x = 0x1UL;
  y = 0x0UL;
  e = 0x2UL;
  t_inc();
  /* 29: inc(0xFFFFFFFFUL, 0x0UL) = 0x0UL */
  id = 29;
  x = 0xFFFFFFFFUL;
  y = 0x0UL;
  e = 0x0UL;
  t_inc();
  /* 30: inc(0x2UL, 0x0UL) = 0x3UL */
  id = 30;
  x = 0x2UL;
  y = 0x0UL;
  e = 0x3UL;
  t_inc();
  /* 31: dec(0x1UL, 0x0UL) = 0x0UL */
  id = 31;
  x = 0x1UL;
  y = 0x0UL;
  e = 0x0UL;
  t_dec();
  /* 32: dec(0xFFFFFFFFUL, 0x0UL) = 0xFFFFFFFEUL */
  id = 32;
  x = 0xFFFFFFFFUL;
  y = 0x0UL;
  e = 0xFFFFFFFEUL;
  t_dec();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
