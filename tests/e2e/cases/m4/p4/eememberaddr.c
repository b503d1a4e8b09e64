/* Addresses of members of eeprom structures: eeprom pointers to a word
   member and to an array member's elements, taken from an object and from
   what an eeprom pointer designates, then written, read and compounded
   through.  The EEPROM is expected at the end. */
/* OPTIONS qvfront: -QE_,0,eeprom */
struct rec {
  unsigned char a;
  unsigned int b;
  unsigned char c[2];
};
eeprom struct rec er @ 0x60;
eeprom struct rec et @ 0x68;
unsigned int rw, rw2;
unsigned char rc;
void main(void) {
  eeprom struct rec *ep = &et;
  eeprom unsigned int *wp = &er.b;
  eeprom unsigned char *cp = &er.c[0];
  *wp = 0x4321;
  *wp += 0x0100;
  rw = *wp;
  cp[0] = 0x0A;
  cp[1] = 0x0B;
  cp++;
  *cp ^= 0xF0;
  rc = er.c[1];
  wp = &ep->b;
  *wp = 0x7788;
  rw2 = et.b;
  cp = &ep->a;
  *cp = 0x55;
}
/* EXPECT _rw:2 = 0x4421 */
/* EXPECT _rc = 0xFB */
/* EXPECT _rw2:2 = 0x7788 */
/* EXPECT eeprom:0x61:4 = 0xFB0A4421 */
/* EXPECT eeprom:0x68:3 = 0x778855 */
