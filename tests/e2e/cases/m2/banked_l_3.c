/* compares and shifts of long objects in banks 1 to 3 (written by gencases.py) */
long x, y;
long r, e;
unsigned char cnt;
/* Cases number themselves from 1, so zero in first can mean that nothing has failed yet. */
unsigned int fails, first, id;
/* OPTIONS qvfront: -QX_s,0,bank1 -QY_s,0,bank2 -QZ_s,0,bank3 */
/* Asked for, not required: on the one-bank K14M1 they fall back to bank 0. */
/* OPTIONS qvgen: --addrqual=request */
bank1 long bx;
bank2 long by;
bank1 unsigned long ux;
bank2 unsigned long uy;
/* The shift count is asked for in bank 3 while the shifted object is asked for in bank 1, so one
   shift statement can need both banks. */
bank3 unsigned char bn;
bank1 long r1;
bank2 long r2;
/* Compares r with e and counts a mismatch. Only the earliest failing id is kept, because first is
   written just while it is still zero. */
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
/* The branch form yields 1 for false and 2 for true, so a result that was never stored differs
   from both. The result goes through r1 and is then copied to r for check(). */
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
/* The value form stores the comparison itself, so e must be 0 or 1 here, not the 1 or 2 of the
   branch form. */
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
/* Shifts bx in place, so the operand is lost and main reloads it before each case. */
void t_shl(void) {
  bx <<= bn;
  r = bx;
  check();
}
/* bx is signed, so the expected values need the sign bit copied in from the left. */
void t_shr(void) {
  bx >>= bn;
  r = bx;
  check();
}
/* Only the two shift helpers are run here. Each case must set id, bx, bn and e before the call,
   since check() reads the globals. */
void main(void) {
  /* 1: 305419896L <<= 0 */
  id = 1;
  bx = 305419896L;
  /* A zero count must leave all four bytes alone; a loop that shifts before testing its count
     would fail here. */
  bn = 0;
  e = 305419896L;
  t_shl();
  /* 2: 305419896L >>= 0 */
  id = 2;
  bx = 305419896L;
  bn = 0;
  e = 305419896L;
  t_shr();
  /* 3: 305419896L <<= 3 */
  id = 3;
  bx = 305419896L;
  bn = 3;
  /* 305419896 * 8 = 2443359168, which passes the signed 32-bit limit and wraps to 2443359168 -
     4294967296 = -1851608128. */
  e = -1851608128L;
  t_shl();
  /* 4: 305419896L >>= 3 */
  id = 4;
  bx = 305419896L;
  bn = 3;
  e = 38177487L;
  t_shr();
  /* 5: -19088744L <<= 0 */
  id = 5;
  bx = -19088744L;
  bn = 0;
  e = -19088744L;
  t_shl();
  /* 6: -19088744L >>= 0 */
  id = 6;
  bx = -19088744L;
  bn = 0;
  e = -19088744L;
  t_shr();
  /* 7: -19088744L <<= 3 */
  id = 7;
  bx = -19088744L;
  bn = 3;
  e = -152709952L;
  t_shl();
  /* 8: -19088744L >>= 3 */
  id = 8;
  bx = -19088744L;
  bn = 3;
  /* -19088744 / 8 is exactly -2386093; filling with zeros from the left would give a large
     positive number instead. */
  e = -2386093L;
  t_shr();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
