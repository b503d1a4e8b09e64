/* Structure copies between RAM and a structure member of an eeprom
   object: a member of an eeprom structure, a member of a member, and a
   member of what an eeprom pointer designates, both ways. The EEPROM
   address is the structure's plus the member's offset. */
/* OPTIONS qvfront: -QE_,0,eeprom */
struct rec {
  unsigned char a;
  unsigned int b;
};
struct box {
  unsigned char tag;
  struct rec r;
};
struct crate {
  unsigned char n;
  struct box bx;
};
eeprom struct box eb @ 0x50;
eeprom struct crate ec @ 0x58;
struct rec ra = {0x11, 0x2233}, rb, rc, rd;
void main(void) {
  eeprom struct box *ep;
  eb.r = ra;
  ra.a = 0x44;
  ec.bx.r = ra;
  rb = eb.r;
  rc = ec.bx.r;
  ep = &eb;
  ra.b = 0x5566;
  ep->r = ra;
  rd = ep->r;
}
/* EXPECT _rb:3 = 0x223311 */
/* EXPECT _rc:3 = 0x223344 */
/* EXPECT _rd:3 = 0x556644 */
/* EXPECT eeprom:0x51:3 = 0x556644 */
/* EXPECT eeprom:0x5A:3 = 0x223344 */
