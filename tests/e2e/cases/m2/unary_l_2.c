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
void t_bit(void) {
  r = x;
  r |= 0x01000000L;
  r |= 0x100L;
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
  /* 1: local(2L, -802800461L) = -802800401L */
  id = 1;
  x = 2L;
  y = -802800461L;
  e = -802800401L;
  t_local();
  /* 2: param(1L, -270405275L) = -270405274L */
  id = 2;
  x = 1L;
  y = -270405275L;
  e = -270405274L;
  t_param();
  /* 3: param(-1L, -410851645L) = -410851646L */
  id = 3;
  x = -1L;
  y = -410851645L;
  e = -410851646L;
  t_param();
  /* 4: param(2L, -1629339671L) = -1629339669L */
  id = 4;
  x = 2L;
  y = -1629339671L;
  e = -1629339669L;
  t_param();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
