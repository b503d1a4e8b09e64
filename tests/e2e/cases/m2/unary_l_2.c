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
  /* 1: dec(2L, 0L) = 1L */
  id = 1;
  x = 2L;
  y = 0L;
  e = 1L;
  t_dec();
  /* 2: local(1L, 79408267L) = 79408342L */
  id = 2;
  x = 1L;
  y = 79408267L;
  e = 79408342L;
  t_local();
  /* 3: local(-1L, -1093860088L) = -1093860003L */
  id = 3;
  x = -1L;
  y = -1093860088L;
  e = -1093860003L;
  t_local();
  /* 4: local(2L, -802800461L) = -802800401L */
  id = 4;
  x = 2L;
  y = -802800461L;
  e = -802800401L;
  t_local();
  /* 5: param(1L, -270405275L) = -270405274L */
  id = 5;
  x = 1L;
  y = -270405275L;
  e = -270405274L;
  t_param();
  /* 6: param(-1L, -410851645L) = -410851646L */
  id = 6;
  x = -1L;
  y = -410851645L;
  e = -410851646L;
  t_param();
  /* 7: param(2L, -1629339671L) = -1629339669L */
  id = 7;
  x = 2L;
  y = -1629339671L;
  e = -1629339669L;
  t_param();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
