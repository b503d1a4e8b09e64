/* / of long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
long long x, y;
long long r, e;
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
  r = x / y;
  check();
}
void t_as(void) {
  r = x;
  r /= y;
  check();
}
void t_loc(void) {
  long long l;
  l = x;
  l /= y;
  r = l;
  check();
}
long long t_par(long long a, long long b) {
  a /= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x / 0LL;
  check();
}
void t_k1(void) {
  r = x / 1LL;
  check();
}
void t_k2(void) {
  r = x / 2LL;
  check();
}
void t_k8(void) {
  r = x / 8LL;
  check();
}
void t_k3(void) {
  r = x / 3LL;
  check();
}
void t_k10(void) {
  r = x / 10LL;
  check();
}
void t_k255(void) {
  r = x / 255LL;
  check();
}
void t_km1(void) {
  r = x / -1LL;
  check();
}
void t_km2(void) {
  r = x / -2LL;
  check();
}
void t_km8(void) {
  r = x / -8LL;
  check();
}
void t_km3(void) {
  r = x / -3LL;
  check();
}
void main(void) {
  /* 1: 1729942572758621171LL / -6734558564508751079LL = 0LL */
  id = 1;
  x = 1729942572758621171LL;
  y = -6734558564508751079LL;
  e = 0LL;
  t_as();
  /* 2: 5371388667617187092LL / 842704404679044708LL = 6LL */
  id = 2;
  x = 5371388667617187092LL;
  y = 842704404679044708LL;
  e = 6LL;
  t_loc();
  /* 3: -1793691577094471025LL / -6356674417703942298LL = 0LL */
  id = 3;
  x = -1793691577094471025LL;
  y = -6356674417703942298LL;
  e = 0LL;
  t_pa();
  /* 4: 6647829570980749234LL / 4006075829LL = 1659436779LL */
  id = 4;
  x = 6647829570980749234LL;
  y = 4006075829LL;
  e = 1659436779LL;
  t_op();
  /* 5: -1LL / 0LL */
  id = 5;
  x = -1LL;
  e = 0LL;
  t_k0();
  /* 6: 9223372036854775807LL / 0LL */
  id = 6;
  x = 9223372036854775807LL;
  e = 0LL;
  t_k0();
  /* 7: 19088743LL / 0LL */
  id = 7;
  x = 19088743LL;
  e = 0LL;
  t_k0();
  /* 8: -1LL / 1LL */
  id = 8;
  x = -1LL;
  e = -1LL;
  t_k1();
  /* 9: 9223372036854775807LL / 1LL */
  id = 9;
  x = 9223372036854775807LL;
  e = 9223372036854775807LL;
  t_k1();
  /* 10: 19088743LL / 1LL */
  id = 10;
  x = 19088743LL;
  e = 19088743LL;
  t_k1();
  /* 11: -1LL / 2LL */
  id = 11;
  x = -1LL;
  e = 0LL;
  t_k2();
  /* 12: 9223372036854775807LL / 2LL */
  id = 12;
  x = 9223372036854775807LL;
  e = 4611686018427387903LL;
  t_k2();
  /* 13: 19088743LL / 2LL */
  id = 13;
  x = 19088743LL;
  e = 9544371LL;
  t_k2();
  /* 14: -1LL / 8LL */
  id = 14;
  x = -1LL;
  e = 0LL;
  t_k8();
  /* 15: 9223372036854775807LL / 8LL */
  id = 15;
  x = 9223372036854775807LL;
  e = 1152921504606846975LL;
  t_k8();
  /* 16: 19088743LL / 8LL */
  id = 16;
  x = 19088743LL;
  e = 2386092LL;
  t_k8();
  /* 17: -1LL / 3LL */
  id = 17;
  x = -1LL;
  e = 0LL;
  t_k3();
  /* 18: 9223372036854775807LL / 3LL */
  id = 18;
  x = 9223372036854775807LL;
  e = 3074457345618258602LL;
  t_k3();
  /* 19: 19088743LL / 3LL */
  id = 19;
  x = 19088743LL;
  e = 6362914LL;
  t_k3();
  /* 20: -1LL / 10LL */
  id = 20;
  x = -1LL;
  e = 0LL;
  t_k10();
  /* 21: 9223372036854775807LL / 10LL */
  id = 21;
  x = 9223372036854775807LL;
  e = 922337203685477580LL;
  t_k10();
  /* 22: 19088743LL / 10LL */
  id = 22;
  x = 19088743LL;
  e = 1908874LL;
  t_k10();
  /* 23: -1LL / 255LL */
  id = 23;
  x = -1LL;
  e = 0LL;
  t_k255();
  /* 24: 9223372036854775807LL / 255LL */
  id = 24;
  x = 9223372036854775807LL;
  e = 36170086419038336LL;
  t_k255();
  /* 25: 19088743LL / 255LL */
  id = 25;
  x = 19088743LL;
  e = 74857LL;
  t_k255();
  /* 26: -1LL / -1LL */
  id = 26;
  x = -1LL;
  e = 1LL;
  t_km1();
  /* 27: 9223372036854775807LL / -1LL */
  id = 27;
  x = 9223372036854775807LL;
  e = -9223372036854775807LL;
  t_km1();
  /* 28: 19088743LL / -1LL */
  id = 28;
  x = 19088743LL;
  e = -19088743LL;
  t_km1();
  /* 29: -1LL / -2LL */
  id = 29;
  x = -1LL;
  e = 0LL;
  t_km2();
  /* 30: 9223372036854775807LL / -2LL */
  id = 30;
  x = 9223372036854775807LL;
  e = -4611686018427387903LL;
  t_km2();
  /* 31: 19088743LL / -2LL */
  id = 31;
  x = 19088743LL;
  e = -9544371LL;
  t_km2();
  /* 32: -1LL / -8LL */
  id = 32;
  x = -1LL;
  e = 0LL;
  t_km8();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
