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
  /* 1: (long long)(-9223372036854775807LL - 1) / 2LL = -4611686018427387904LL */
  id = 1;
  x = (long long)(-9223372036854775807LL - 1);
  y = 2LL;
  e = -4611686018427387904LL;
  t_as();
  /* 2: (long long)(-9223372036854775807LL - 1) / -1LL = (long long)(-9223372036854775807LL - 1) */
  id = 2;
  x = (long long)(-9223372036854775807LL - 1);
  y = -1LL;
  e = (long long)(-9223372036854775807LL - 1);
  t_loc();
  /* 3: (long long)(-9223372036854775807LL - 1) / -2LL = 4611686018427387904LL */
  id = 3;
  x = (long long)(-9223372036854775807LL - 1);
  y = -2LL;
  e = 4611686018427387904LL;
  t_pa();
  /* 4: (long long)(-9223372036854775807LL - 1) / 3LL = -3074457345618258602LL */
  id = 4;
  x = (long long)(-9223372036854775807LL - 1);
  y = 3LL;
  e = -3074457345618258602LL;
  t_op();
  /* 5: (long long)(-9223372036854775807LL - 1) / 255LL = -36170086419038336LL */
  id = 5;
  x = (long long)(-9223372036854775807LL - 1);
  y = 255LL;
  e = -36170086419038336LL;
  t_as();
  /* 6: (long long)(-9223372036854775807LL - 1) / -128LL = 72057594037927936LL */
  id = 6;
  x = (long long)(-9223372036854775807LL - 1);
  y = -128LL;
  e = 72057594037927936LL;
  t_loc();
  /* 7: (long long)(-9223372036854775807LL - 1) / 7LL = -1317624576693539401LL */
  id = 7;
  x = (long long)(-9223372036854775807LL - 1);
  y = 7LL;
  e = -1317624576693539401LL;
  t_pa();
  /* 8: (long long)(-9223372036854775807LL - 1) / 256LL = -36028797018963968LL */
  id = 8;
  x = (long long)(-9223372036854775807LL - 1);
  y = 256LL;
  e = -36028797018963968LL;
  t_op();
  /* 9: 9223372036854775807LL / 0LL = 0LL */
  id = 9;
  x = 9223372036854775807LL;
  y = 0LL;
  e = 0LL;
  t_as();
  /* 10: 9223372036854775807LL / 1LL = 9223372036854775807LL */
  id = 10;
  x = 9223372036854775807LL;
  y = 1LL;
  e = 9223372036854775807LL;
  t_loc();
  /* 11: 9223372036854775807LL / 2LL = 4611686018427387903LL */
  id = 11;
  x = 9223372036854775807LL;
  y = 2LL;
  e = 4611686018427387903LL;
  t_pa();
  /* 12: 9223372036854775807LL / -1LL = -9223372036854775807LL */
  id = 12;
  x = 9223372036854775807LL;
  y = -1LL;
  e = -9223372036854775807LL;
  t_op();
  /* 13: 9223372036854775807LL / -2LL = -4611686018427387903LL */
  id = 13;
  x = 9223372036854775807LL;
  y = -2LL;
  e = -4611686018427387903LL;
  t_as();
  /* 14: 9223372036854775807LL / 3LL = 3074457345618258602LL */
  id = 14;
  x = 9223372036854775807LL;
  y = 3LL;
  e = 3074457345618258602LL;
  t_loc();
  /* 15: 9223372036854775807LL / 255LL = 36170086419038336LL */
  id = 15;
  x = 9223372036854775807LL;
  y = 255LL;
  e = 36170086419038336LL;
  t_pa();
  /* 16: 9223372036854775807LL / -128LL = -72057594037927935LL */
  id = 16;
  x = 9223372036854775807LL;
  y = -128LL;
  e = -72057594037927935LL;
  t_op();
  /* 17: 9223372036854775807LL / 7LL = 1317624576693539401LL */
  id = 17;
  x = 9223372036854775807LL;
  y = 7LL;
  e = 1317624576693539401LL;
  t_as();
  /* 18: 9223372036854775807LL / 256LL = 36028797018963967LL */
  id = 18;
  x = 9223372036854775807LL;
  y = 256LL;
  e = 36028797018963967LL;
  t_loc();
  /* 19: 4660LL / 0LL = 0LL */
  id = 19;
  x = 4660LL;
  y = 0LL;
  e = 0LL;
  t_pa();
  /* 20: 4660LL / 1LL = 4660LL */
  id = 20;
  x = 4660LL;
  y = 1LL;
  e = 4660LL;
  t_op();
  /* 21: 4660LL / 2LL = 2330LL */
  id = 21;
  x = 4660LL;
  y = 2LL;
  e = 2330LL;
  t_as();
  /* 22: 4660LL / -1LL = -4660LL */
  id = 22;
  x = 4660LL;
  y = -1LL;
  e = -4660LL;
  t_loc();
  /* 23: 4660LL / -2LL = -2330LL */
  id = 23;
  x = 4660LL;
  y = -2LL;
  e = -2330LL;
  t_pa();
  /* 24: 4660LL / 3LL = 1553LL */
  id = 24;
  x = 4660LL;
  y = 3LL;
  e = 1553LL;
  t_op();
  /* 25: 4660LL / 255LL = 18LL */
  id = 25;
  x = 4660LL;
  y = 255LL;
  e = 18LL;
  t_as();
  /* 26: 4660LL / -128LL = -36LL */
  id = 26;
  x = 4660LL;
  y = -128LL;
  e = -36LL;
  t_loc();
  /* 27: 4660LL / 7LL = 665LL */
  id = 27;
  x = 4660LL;
  y = 7LL;
  e = 665LL;
  t_pa();
  /* 28: 4660LL / 256LL = 18LL */
  id = 28;
  x = 4660LL;
  y = 256LL;
  e = 18LL;
  t_op();
  /* 29: -3627269791826062942LL / 175LL = -20727255953291788LL */
  id = 29;
  x = -3627269791826062942LL;
  y = 175LL;
  e = -20727255953291788LL;
  t_as();
  /* 30: -2872484052855795577LL / 1441313771LL = -1992962331LL */
  id = 30;
  x = -2872484052855795577LL;
  y = 1441313771LL;
  e = -1992962331LL;
  t_loc();
  /* 31: 1718029966815273056LL / 3437188107LL = 499835887LL */
  id = 31;
  x = 1718029966815273056LL;
  y = 3437188107LL;
  e = 499835887LL;
  t_pa();
  /* 32: -3601145439586212455LL / 1912172751LL = -1883274111LL */
  id = 32;
  x = -3601145439586212455LL;
  y = 1912172751LL;
  e = -1883274111LL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
