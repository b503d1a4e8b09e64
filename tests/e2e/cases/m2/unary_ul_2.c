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
  /* 1: param(0x2UL, 0x49DE4C50UL) = 0x49DE4C52UL */
  id = 1;
  x = 0x2UL;
  y = 0x49DE4C50UL;
  e = 0x49DE4C52UL;
  t_param();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
