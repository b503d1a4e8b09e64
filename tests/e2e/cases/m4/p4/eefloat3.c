/* eeprom floats of 3 bytes through their helpers (___eetoft and
   ___fttoee): stores, reads, a compound division, arithmetic with a RAM
   operand, an eeprom pointer walking a table, and a negative zero kept.
   (A compound +, - or * of an eeprom float, and two eeprom reads in one
   helper call, are not covered yet.) */
/* OPTIONS qvfront: -QE_,0,eeprom */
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
/* EXPECT _r:3 = 0x402000 */
/* EXPECT _r2:3 = 0x3F2000 */
/* EXPECT _s:3 = 0xBEF000 */
/* EXPECT _t:3 = 0x408333 */
/* EXPECT _z:3 = 0x800000 */
