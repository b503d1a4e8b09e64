/* Compound stores into eeprom whose value is used: shifts, a byte less a
   value, a product, a quotient and a remainder of objects of 1, 2 and 4
   bytes, a right operand that reads eeprom too, and a compound through an
   eeprom pointer, as a stored value, in a condition and in a sum.  The
   update is a statement of its own before the use, so the value is what
   the object holds afterwards; the EEPROM is expected at the end. */
/* OPTIONS qvfront: -QE_,0,eeprom */
eeprom unsigned char eb @ 0x10;
eeprom unsigned int ew @ 0x12;
eeprom unsigned long el @ 0x14;
eeprom unsigned char ea[2] @ 0x18;
unsigned char k = 3, rb, rb2, hit, rp;
unsigned int rw, rw2;
unsigned long rl, rl2;
void main(void) {
  eeprom unsigned char *p = &ea[1];
  eb = 0x21;
  ew = 0x0123;
  el = 0x00010203UL;
  ea[0] = 4;
  *p = 0x80;
  rb = (eb <<= 2);          /* 0x84 */
  rb2 = (eb -= k) + 1;      /* 0x81, then 0x82 */
  rw = (ew *= k);           /* 0x0369 */
  if ((ew /= 3) == 0x0123) hit = 1;
  rl = (el %= 0x100UL);     /* 3 */
  rl2 = (el >>= 1) + 10;    /* 1, then 11 */
  rw2 = (ew += ea[0]);      /* 0x0127 */
  rp = (*p >>= k);          /* 0x10 */
}
/* EXPECT _rb = 0x84 */
/* EXPECT _rb2 = 0x82 */
/* EXPECT _rw:2 = 0x0369 */
/* EXPECT _hit = 1 */
/* EXPECT _rl:4 = 3 */
/* EXPECT _rl2:4 = 11 */
/* EXPECT _rw2:2 = 0x0127 */
/* EXPECT _rp = 0x10 */
/* EXPECT eeprom:0x10 = 0x81 */
/* EXPECT eeprom:0x12:2 = 0x0127 */
/* EXPECT eeprom:0x14:4 = 1 */
/* EXPECT eeprom:0x18:2 = 0x1004 */
