/* Compound stores of eeprom objects the write helper cannot take as one
   argument: shifts of objects of 1, 2 and 4 bytes, signed and unsigned,
   by constant and variable counts, of elements at a variable index and
   through an eeprom pointer; and compound stores whose right operand
   reads eeprom, into RAM and into eeprom. The objects but eu lie at fixed
   EEPROM addresses, so the final EEPROM bytes are expected too. */
/* OPTIONS qvfront: -QE_,0,eeprom */
eeprom unsigned char e1 @ 0x10;
eeprom unsigned int e2 @ 0x12;
eeprom unsigned long e4 @ 0x14;
eeprom signed char es @ 0x18;
eeprom unsigned char et[4] @ 0x1C;
eeprom unsigned int eu[3];
unsigned char c, n = 3, i = 2, r1;
unsigned int w, u0, u1, u2;
void main(void) {
  eeprom unsigned char *ep, *eq;
  e1 = 0x81;
  e2 = 0x1234;
  e4 = 0x12345678;
  es = -64;
  ep = et;
  ep[0] = 1;
  ep[1] = 2;
  ep[2] = 0xF0;
  ep[3] = 4;
  eu[0] = 0x8001;
  eu[1] = 0x0F0F;
  eu[2] = 3;
  e1 <<= 1;
  e2 >>= n;
  e4 <<= 4;
  es >>= 2;
  eu[i] <<= n;
  eu[i - 2] >>= 4;
  ep = &et[2];
  *ep >>= 2;
  ep = &et[3];
  *ep <<= n;
  e1 <<= 2;
  r1 = e1;
  c = 5;
  c += e1;
  w = 1000;
  w -= e2;
  e1 += e2;
  ep = &et[2];
  e2 *= *ep;
  e4 ^= e2;
  eu[1] += eu[i];
  ep = &et[0];
  eq = &et[1];
  *ep |= *eq;
  u0 = eu[0];
  u1 = eu[1];
  u2 = eu[2];
}
/* EXPECT _r1 = 8 */
/* EXPECT _c = 13 */
/* EXPECT _w:2 = 0x01A2 */
/* EXPECT _u0:2 = 0x0800 */
/* EXPECT _u1:2 = 0x0F27 */
/* EXPECT _u2:2 = 0x0018 */
/* EXPECT eeprom:0x10:1 = 0x4E */
/* EXPECT eeprom:0x12:2 = 0x8868 */
/* EXPECT eeprom:0x14:4 = 0x2345EFE8 */
/* EXPECT eeprom:0x18:1 = 0xF0 */
/* EXPECT eeprom:0x1C:4 = 0x203C0203 */
