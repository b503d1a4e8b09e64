/* eeprom floats of 4 bytes through their helpers (___eetofl and
   ___fltoee): stores, reads, a compound division, arithmetic with a RAM
   operand, an eeprom pointer walking a table, and a negative zero kept.
   (A compound +, - or * of an eeprom float, and two eeprom reads in one
   helper call, are not covered yet.) */
/* OPTIONS qvfront: -QE_,0,eeprom */
/* OPTIONS qvgen: -MIEEE_FLT -MIEEE_DBL */
eeprom float ef, ez;
eeprom double et[2];
float g = -0.75;
float r, r2, s, t, z;
void main(void) {
  eeprom double *q;
  ef = 2.5;
  r = ef;
  ef /= 4.0;
  r2 = ef;
  s = ef * g;
  q = &et[0];
  *q = 1.0;
  q++;
  *q = 3.1;
  z = et[0];
  t = z + *q;
  ez = -0.0;
  z = ez;
}
/* EXPECT _r:4 = 0x40200000 */
/* EXPECT _r2:4 = 0x3F200000 */
/* EXPECT _s:4 = 0xBEF00000 */
/* EXPECT _t:4 = 0x40833333 */
/* EXPECT _z:4 = 0x80000000 */
