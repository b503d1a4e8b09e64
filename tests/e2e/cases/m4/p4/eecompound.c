/* Compound stores through eeprom dereferences (read, operate, store
   through the same EEPROM address): array elements at a constant and at a
   variable index and a pointer, of 1, 2 and 4 bytes, with constant and RAM
   right operands.  The EEPROM is read back by main and expected at the
   end: _l at 0, _w at 4, _b at 8. */
/* OPTIONS qvfront: -QE_,0,eeprom */
eeprom unsigned char b[4];
eeprom unsigned int w[2];
eeprom unsigned long l;
unsigned char k, i, r0, r1, r2;
unsigned int rw;
unsigned long rl;
void main(void) {
  eeprom unsigned char *p;
  eeprom unsigned long *q = &l;
  b[1] = 0x22;
  b[1] += 0x10;
  k = 3;
  i = 2;
  b[i] = 5;
  b[i] |= 0x80;
  p = &b[3];
  *p = 0x0F;
  *p ^= k;
  w[1] = 0x1234;
  w[1] -= 0x0235;
  w[i - 2] = 100;
  w[i - 2] *= k;
  *q = 0x01020304UL;
  *q += 0x10203040UL;
  r0 = b[1];
  r1 = b[2];
  r2 = b[3];
  rw = w[1];
  rl = l;
}
/* EXPECT _r0 = 0x32 */
/* EXPECT _r1 = 0x85 */
/* EXPECT _r2 = 0x0C */
/* EXPECT _rw:2 = 0x0FFF */
/* EXPECT _rl:4 = 0x11223344 */
/* EXPECT eeprom:9:3 = 0x0C8532 */
/* EXPECT eeprom:4:4 = 0x0FFF012C */
/* EXPECT eeprom:0:4 = 0x11223344 */
