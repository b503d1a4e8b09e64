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
  /* 1: neg(1L, -1218830997L) = -1L */
  id = 1;
  x = 1L;
  y = -1218830997L;
  e = -1L;
  t_neg();
  /* 2: neg(-1L, -1439177334L) = 1L */
  id = 2;
  x = -1L;
  y = -1439177334L;
  e = 1L;
  t_neg();
  /* 3: neg(2L, -617756311L) = -2L */
  id = 3;
  x = 2L;
  y = -617756311L;
  e = -2L;
  t_neg();
  /* 4: compl(1L, 355877478L) = -2L */
  id = 4;
  x = 1L;
  y = 355877478L;
  e = -2L;
  t_compl();
  /* 5: compl(-1L, 481711796L) = 0L */
  id = 5;
  x = -1L;
  y = 481711796L;
  e = 0L;
  t_compl();
  /* 6: compl(2L, -1890204167L) = -3L */
  id = 6;
  x = 2L;
  y = -1890204167L;
  e = -3L;
  t_compl();
  /* 7: aplus(1L, 294496611L) = 294496612L */
  id = 7;
  x = 1L;
  y = 294496611L;
  e = 294496612L;
  t_aplus();
  /* 8: aplus(-1L, -1103319626L) = -1103319627L */
  id = 8;
  x = -1L;
  y = -1103319626L;
  e = -1103319627L;
  t_aplus();
  /* 9: aplus(2L, 122070556L) = 122070558L */
  id = 9;
  x = 2L;
  y = 122070556L;
  e = 122070558L;
  t_aplus();
  /* 10: aminus(1L, -372595824L) = 372595825L */
  id = 10;
  x = 1L;
  y = -372595824L;
  e = 372595825L;
  t_aminus();
  /* 11: aminus(-1L, 736326001L) = -736326002L */
  id = 11;
  x = -1L;
  y = 736326001L;
  e = -736326002L;
  t_aminus();
  /* 12: aminus(2L, -1007748686L) = 1007748688L */
  id = 12;
  x = 2L;
  y = -1007748686L;
  e = 1007748688L;
  t_aminus();
  /* 13: aand(1L, 604617636L) = 0L */
  id = 13;
  x = 1L;
  y = 604617636L;
  e = 0L;
  t_aand();
  /* 14: aand(-1L, -1934363748L) = -1934363748L */
  id = 14;
  x = -1L;
  y = -1934363748L;
  e = -1934363748L;
  t_aand();
  /* 15: aand(2L, -1429301895L) = 0L */
  id = 15;
  x = 2L;
  y = -1429301895L;
  e = 0L;
  t_aand();
  /* 16: aor(1L, 1718262051L) = 1718262051L */
  id = 16;
  x = 1L;
  y = 1718262051L;
  e = 1718262051L;
  t_aor();
  /* 17: aor(-1L, -1975234931L) = -1L */
  id = 17;
  x = -1L;
  y = -1975234931L;
  e = -1L;
  t_aor();
  /* 18: aor(2L, -1589186921L) = -1589186921L */
  id = 18;
  x = 2L;
  y = -1589186921L;
  e = -1589186921L;
  t_aor();
  /* 19: axor(1L, 533269651L) = 533269650L */
  id = 19;
  x = 1L;
  y = 533269651L;
  e = 533269650L;
  t_axor();
  /* 20: axor(-1L, -1510314717L) = 1510314716L */
  id = 20;
  x = -1L;
  y = -1510314717L;
  e = 1510314716L;
  t_axor();
  /* 21: axor(2L, 2022033141L) = 2022033143L */
  id = 21;
  x = 2L;
  y = 2022033141L;
  e = 2022033143L;
  t_axor();
  /* 22: bit(1L, -1669932970L) = 16777473L */
  id = 22;
  x = 1L;
  y = -1669932970L;
  e = 16777473L;
  t_bit();
  /* 23: bit(-1L, 863447101L) = -1L */
  id = 23;
  x = -1L;
  y = 863447101L;
  e = -1L;
  t_bit();
  /* 24: bit(2L, -1228128845L) = 16777474L */
  id = 24;
  x = 2L;
  y = -1228128845L;
  e = 16777474L;
  t_bit();
  /* 25: bitc(1L, 0L) = 65536L */
  id = 25;
  x = 1L;
  y = 0L;
  e = 65536L;
  t_bitc();
  /* 26: bitc(-1L, 0L) = -16777474L */
  id = 26;
  x = -1L;
  y = 0L;
  e = -16777474L;
  t_bitc();
  /* 27: bitc(2L, 0L) = 65538L */
  id = 27;
  x = 2L;
  y = 0L;
  e = 65538L;
  t_bitc();
  /* 28: inc(1L, 0L) = 2L */
  id = 28;
  x = 1L;
  y = 0L;
  e = 2L;
  t_inc();
  /* 29: inc(-1L, 0L) = 0L */
  id = 29;
  x = -1L;
  y = 0L;
  e = 0L;
  t_inc();
  /* 30: inc(2L, 0L) = 3L */
  id = 30;
  x = 2L;
  y = 0L;
  e = 3L;
  t_inc();
  /* 31: dec(1L, 0L) = 0L */
  id = 31;
  x = 1L;
  y = 0L;
  e = 0L;
  t_dec();
  /* 32: dec(-1L, 0L) = -2L */
  id = 32;
  x = -1L;
  y = 0L;
  e = -2L;
  t_dec();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
