/* compares and shifts of long objects in banks 1 to 3 (written by gencases.py) */
long x, y;
long r, e;
unsigned char cnt;
unsigned int fails, first, id;
/* OPTIONS qvfront: -QX_s,0,bank1 -QY_s,0,bank2 -QZ_s,0,bank3 */
/* Asked for, not required: on the one-bank K14M1 they fall back to bank 0. */
/* OPTIONS qvgen: --addrqual=request */
bank1 long bx;
bank2 long by;
bank1 unsigned long ux;
bank2 unsigned long uy;
bank3 unsigned char bn;
bank1 long r1;
bank2 long r2;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_lt1(void) {
  r1 = 1;
  if (bx < by)
    r1 = 2;
  r = r1;
  check();
}
void t_ult1(void) {
  r1 = 1;
  if (ux < uy)
    r1 = 2;
  r = r1;
  check();
}
void t_vlt1(void) {
  r1 = bx < by;
  r = r1;
  check();
}
void t_vult1(void) {
  r1 = ux < uy;
  r = r1;
  check();
}
void t_lt2(void) {
  r2 = 1;
  if (bx < by)
    r2 = 2;
  r = r2;
  check();
}
void t_ult2(void) {
  r2 = 1;
  if (ux < uy)
    r2 = 2;
  r = r2;
  check();
}
void t_vlt2(void) {
  r2 = bx < by;
  r = r2;
  check();
}
void t_vult2(void) {
  r2 = ux < uy;
  r = r2;
  check();
}
void t_ge1(void) {
  r1 = 1;
  if (bx >= by)
    r1 = 2;
  r = r1;
  check();
}
void t_uge1(void) {
  r1 = 1;
  if (ux >= uy)
    r1 = 2;
  r = r1;
  check();
}
void t_vge1(void) {
  r1 = bx >= by;
  r = r1;
  check();
}
void t_vuge1(void) {
  r1 = ux >= uy;
  r = r1;
  check();
}
void t_ge2(void) {
  r2 = 1;
  if (bx >= by)
    r2 = 2;
  r = r2;
  check();
}
void t_uge2(void) {
  r2 = 1;
  if (ux >= uy)
    r2 = 2;
  r = r2;
  check();
}
void t_vge2(void) {
  r2 = bx >= by;
  r = r2;
  check();
}
void t_vuge2(void) {
  r2 = ux >= uy;
  r = r2;
  check();
}
void t_eq1(void) {
  r1 = 1;
  if (bx == by)
    r1 = 2;
  r = r1;
  check();
}
void t_ueq1(void) {
  r1 = 1;
  if (ux == uy)
    r1 = 2;
  r = r1;
  check();
}
void t_veq1(void) {
  r1 = bx == by;
  r = r1;
  check();
}
void t_vueq1(void) {
  r1 = ux == uy;
  r = r1;
  check();
}
void t_eq2(void) {
  r2 = 1;
  if (bx == by)
    r2 = 2;
  r = r2;
  check();
}
void t_ueq2(void) {
  r2 = 1;
  if (ux == uy)
    r2 = 2;
  r = r2;
  check();
}
void t_veq2(void) {
  r2 = bx == by;
  r = r2;
  check();
}
void t_vueq2(void) {
  r2 = ux == uy;
  r = r2;
  check();
}
void t_gt1(void) {
  r1 = 1;
  if (bx > by)
    r1 = 2;
  r = r1;
  check();
}
void t_ugt1(void) {
  r1 = 1;
  if (ux > uy)
    r1 = 2;
  r = r1;
  check();
}
void t_vgt1(void) {
  r1 = bx > by;
  r = r1;
  check();
}
void t_vugt1(void) {
  r1 = ux > uy;
  r = r1;
  check();
}
void t_gt2(void) {
  r2 = 1;
  if (bx > by)
    r2 = 2;
  r = r2;
  check();
}
void t_ugt2(void) {
  r2 = 1;
  if (ux > uy)
    r2 = 2;
  r = r2;
  check();
}
void t_vgt2(void) {
  r2 = bx > by;
  r = r2;
  check();
}
void t_vugt2(void) {
  r2 = ux > uy;
  r = r2;
  check();
}
void t_shl(void) {
  bx <<= bn;
  r = bx;
  check();
}
void t_shr(void) {
  bx >>= bn;
  r = bx;
  check();
}
void main(void) {
  /* 1: 305419896L == 573855352L */
  id = 1;
  bx = 305419896L;
  by = 573855352L;
  e = 1;
  t_eq1();
  /* 2: 0x12345678UL == 0x22345678UL */
  id = 2;
  ux = 0x12345678UL;
  uy = 0x22345678UL;
  e = 1;
  t_ueq2();
  /* 3: value of 305419896L == 573855352L */
  id = 3;
  bx = 305419896L;
  by = 573855352L;
  e = 0;
  t_veq2();
  /* 4: value of 0x12345678UL == 0x22345678UL */
  id = 4;
  ux = 0x12345678UL;
  uy = 0x22345678UL;
  e = 0;
  t_vueq1();
  /* 5: -1L == 1L */
  id = 5;
  bx = -1L;
  by = 1L;
  e = 1;
  t_eq1();
  /* 6: 0xFFFFFFFFUL == 0x1UL */
  id = 6;
  ux = 0xFFFFFFFFUL;
  uy = 0x1UL;
  e = 1;
  t_ueq2();
  /* 7: value of -1L == 1L */
  id = 7;
  bx = -1L;
  by = 1L;
  e = 0;
  t_veq2();
  /* 8: value of 0xFFFFFFFFUL == 0x1UL */
  id = 8;
  ux = 0xFFFFFFFFUL;
  uy = 0x1UL;
  e = 0;
  t_vueq1();
  /* 9: 5L == 5L */
  id = 9;
  bx = 5L;
  by = 5L;
  e = 2;
  t_eq1();
  /* 10: 0x5UL == 0x5UL */
  id = 10;
  ux = 0x5UL;
  uy = 0x5UL;
  e = 2;
  t_ueq2();
  /* 11: value of 5L == 5L */
  id = 11;
  bx = 5L;
  by = 5L;
  e = 1;
  t_veq2();
  /* 12: value of 0x5UL == 0x5UL */
  id = 12;
  ux = 0x5UL;
  uy = 0x5UL;
  e = 1;
  t_vueq1();
  /* 13: 65536L == 256L */
  id = 13;
  bx = 65536L;
  by = 256L;
  e = 1;
  t_eq1();
  /* 14: 0x10000UL == 0x100UL */
  id = 14;
  ux = 0x10000UL;
  uy = 0x100UL;
  e = 1;
  t_ueq2();
  /* 15: value of 65536L == 256L */
  id = 15;
  bx = 65536L;
  by = 256L;
  e = 0;
  t_veq2();
  /* 16: value of 0x10000UL == 0x100UL */
  id = 16;
  ux = 0x10000UL;
  uy = 0x100UL;
  e = 0;
  t_vueq1();
  /* 17: 305419896L > 573855352L */
  id = 17;
  bx = 305419896L;
  by = 573855352L;
  e = 1;
  t_gt1();
  /* 18: 0x12345678UL > 0x22345678UL */
  id = 18;
  ux = 0x12345678UL;
  uy = 0x22345678UL;
  e = 1;
  t_ugt2();
  /* 19: value of 305419896L > 573855352L */
  id = 19;
  bx = 305419896L;
  by = 573855352L;
  e = 0;
  t_vgt2();
  /* 20: value of 0x12345678UL > 0x22345678UL */
  id = 20;
  ux = 0x12345678UL;
  uy = 0x22345678UL;
  e = 0;
  t_vugt1();
  /* 21: -1L > 1L */
  id = 21;
  bx = -1L;
  by = 1L;
  e = 1;
  t_gt1();
  /* 22: 0xFFFFFFFFUL > 0x1UL */
  id = 22;
  ux = 0xFFFFFFFFUL;
  uy = 0x1UL;
  e = 2;
  t_ugt2();
  /* 23: value of -1L > 1L */
  id = 23;
  bx = -1L;
  by = 1L;
  e = 0;
  t_vgt2();
  /* 24: value of 0xFFFFFFFFUL > 0x1UL */
  id = 24;
  ux = 0xFFFFFFFFUL;
  uy = 0x1UL;
  e = 1;
  t_vugt1();
  /* 25: 5L > 5L */
  id = 25;
  bx = 5L;
  by = 5L;
  e = 1;
  t_gt1();
  /* 26: 0x5UL > 0x5UL */
  id = 26;
  ux = 0x5UL;
  uy = 0x5UL;
  e = 1;
  t_ugt2();
  /* 27: value of 5L > 5L */
  id = 27;
  bx = 5L;
  by = 5L;
  e = 0;
  t_vgt2();
  /* 28: value of 0x5UL > 0x5UL */
  id = 28;
  ux = 0x5UL;
  uy = 0x5UL;
  e = 0;
  t_vugt1();
  /* 29: 65536L > 256L */
  id = 29;
  bx = 65536L;
  by = 256L;
  e = 2;
  t_gt1();
  /* 30: 0x10000UL > 0x100UL */
  id = 30;
  ux = 0x10000UL;
  uy = 0x100UL;
  e = 2;
  t_ugt2();
  /* 31: value of 65536L > 256L */
  id = 31;
  bx = 65536L;
  by = 256L;
  e = 1;
  t_vgt2();
  /* 32: value of 0x10000UL > 0x100UL */
  id = 32;
  ux = 0x10000UL;
  uy = 0x100UL;
  e = 1;
  t_vugt1();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
