/* unary and compound forms of unsigned long (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
/* The zero start value of first means no failure yet, so each case needs a nonzero id. */
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    /* Later mismatches still raise fails but leave first at the earliest failing id. */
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
  /* The complement is a negative long; converted to unsigned long it keeps its high one bits, so
     only bit 24 is cleared. */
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
/* With x = 1 and y = 0xFA07920B the sum is 0xFA07920C, and the XOR turns its low byte 0x0C into
   0x56. */
void t_local(void) {
  unsigned long l;
  l = x;
  l += y;
  l ^= 0x5AL;
  r = l;
  check();
}
/* The sum is built in the parameter's own copy, so the caller's x keeps its value. */
unsigned long t_par(unsigned long a, unsigned long b) {
  a += b;
  return a;
}
void t_param(void) {
  r = t_par(x, y);
  check();
}
/* Each case must set id, x, y and e before its call, because check() compares at once. */
void main(void) {
  /* 1: dec(0x2UL, 0x0UL) = 0x1UL */
  id = 1;
  x = 0x2UL;
  y = 0x0UL;
  e = 0x1UL;
  t_dec();
  /* 2: local(0x1UL, 0xFA07920BUL) = 0xFA079256UL */
  id = 2;
  x = 0x1UL;
  y = 0xFA07920BUL;
  e = 0xFA079256UL;
  t_local();
  /* 3: local(0xFFFFFFFFUL, 0xA39D2AC3UL) = 0xA39D2A98UL */
  id = 3;
  x = 0xFFFFFFFFUL;
  y = 0xA39D2AC3UL;
  e = 0xA39D2A98UL;
  t_local();
  /* 4: local(0x2UL, 0x52070673UL) = 0x5207062FUL */
  id = 4;
  x = 0x2UL;
  y = 0x52070673UL;
  e = 0x5207062FUL;
  t_local();
  /* 5: param(0x1UL, 0xE480C93FUL) = 0xE480C940UL */
  id = 5;
  x = 0x1UL;
  y = 0xE480C93FUL;
  e = 0xE480C940UL;
  t_param();
  /* 6: param(0xFFFFFFFFUL, 0xD4BEBA86UL) = 0xD4BEBA85UL */
  id = 6;
  /* The sum wraps modulo 2^32, giving y - 1. */
  x = 0xFFFFFFFFUL;
  y = 0xD4BEBA86UL;
  e = 0xD4BEBA85UL;
  t_param();
  /* 7: param(0x2UL, 0x5BC9AA73UL) = 0x5BC9AA75UL */
  id = 7;
  x = 0x2UL;
  y = 0x5BC9AA73UL;
  e = 0x5BC9AA75UL;
  t_param();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
