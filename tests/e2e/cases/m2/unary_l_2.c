/* unary and compound forms of long (written by gencases.py) */
long x, y;
long r, e;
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
  long l;
  l = x;
  l += y;
  l ^= 0x5AL;
  r = l;
  check();
}
long t_par(long a, long b) {
  a += b;
  return a;
}
void t_param(void) {
  r = t_par(x, y);
  check();
}
void main(void) {
  /* 1: param(2L, -802800461L) = -802800459L */
  id = 1;
  x = 2L;
  y = -802800461L;
  e = -802800459L;
  t_param();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
