/* 8-byte eeprom objects through ___eetoo and ___otoee: a store, a read,
   a compound addition, through an eeprom pointer, and the final EEPROM
   bytes of the object the pointer wrote. */
/* OPTIONS qvfront: -QE_,0,eeprom */
/* OPTIONS qvgen: --ll=3 */
eeprom unsigned long long eo, ep;
unsigned long long r, s, t;
void main(void) {
  eeprom unsigned long long *q;
  eo = 0x123456789AULL;
  r = eo;
  eo += 0x1000000000ULL;
  s = eo;
  q = &ep;
  *q = 0x8877665544332211ULL;
  t = *q;
}
/* EXPECT _r:8 = 0x123456789A */
/* EXPECT _s:8 = 0x223456789A */
/* EXPECT _t:8 = 0x8877665544332211 */
/* EXPECT eeprom:0:8 = 0x223456789A */
/* EXPECT eeprom:8:8 = 0x8877665544332211 */
