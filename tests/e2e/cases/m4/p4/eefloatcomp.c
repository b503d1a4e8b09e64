/* Compound stores into eeprom floats of 3 bytes: a quotient and a product
   by RAM operands and constants, with the value used, and compounds through
   an eeprom pointer.  Each reads the float through ___eetoft, works on a
   RAM copy and stores it through ___fttoee.  The EEPROM is expected at the
   end. */
/* OPTIONS qvfront: -QE_,0,eeprom */
eeprom float ef @ 0x70;
eeprom float et[2] @ 0x74;
float g = 2.0, ra, rb, rc;
void main(void) {
  eeprom float *p = &et[1];
  ef = 5.0;
  ef /= g;             /* 2.5 */
  ra = ef;
  rb = (ef *= 3.0);    /* 7.5 */
  rc = (ef -= 0.25);   /* 7.25 */
  *p = 1.5;
  *p /= 4.0;           /* 0.375 */
  *p += g;             /* 2.375 */
}
/* EXPECT _ra:3 = 0x402000 */
/* EXPECT _rb:3 = 0x40F000 */
/* EXPECT _rc:3 = 0x40E800 */
/* EXPECT eeprom:0x70:3 = 0x40E800 */
/* EXPECT eeprom:0x77:3 = 0x401800 */
