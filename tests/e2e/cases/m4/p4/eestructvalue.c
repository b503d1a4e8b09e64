/* Structure copies whose value is used, with eeprom on one side: a copy
   into an eeprom object or through an eeprom pointer that is copied on
   into RAM, and a RAM copy that is copied on into eeprom.  Each copy is a
   block copy of its own, and the value is read again from its
   destination.  The EEPROM is expected at the end. */
/* OPTIONS qvfront: -QE_,0,eeprom */
struct rec {
  unsigned char a;
  unsigned int b;
};
eeprom struct rec er @ 0x30;
eeprom struct rec et @ 0x34;
struct rec ra = {0x11, 0x2233}, rb, rc, rd;
void main(void) {
  eeprom struct rec *ep = &et;
  rb = (er = ra);   /* into eeprom, then out of it */
  ra.a = 0x44;
  rc = (*ep = ra);  /* through an eeprom pointer */
  ra.b = 0x5566;
  er = rd = ra;     /* a RAM copy copied on into eeprom */
}
/* EXPECT _rb:3 = 0x223311 */
/* EXPECT _rc:3 = 0x223344 */
/* EXPECT _rd:3 = 0x556644 */
/* EXPECT eeprom:0x30:3 = 0x556644 */
/* EXPECT eeprom:0x34:3 = 0x223344 */
