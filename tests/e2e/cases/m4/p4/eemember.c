/* Scalar members of eeprom structures stored, read and compounded: a byte,
   a word and an array member of an object, a member of a member, members
   of an element at a constant index and of what an eeprom pointer
   designates.  Each member is reached through its EEPROM address (the
   structure's plus the member's offset).  The EEPROM is expected at the
   end. */
/* OPTIONS qvfront: -QE_,0,eeprom */
struct rec {
  unsigned char a;
  unsigned int b;
  unsigned char c[2];
};
struct box {
  unsigned char tag;
  struct rec r;
};
eeprom struct rec er @ 0x40;
eeprom struct box eb @ 0x48;
eeprom struct rec es[2] @ 0x50;
unsigned char k = 2, ra, rc, rt, rs;
unsigned int rb, rr, rp;
void main(void) {
  eeprom struct rec *ep = &es[1];
  er.a = 5;
  er.b = 0x1234;
  er.b += 0x10;
  er.c[1] = 7;
  er.c[0] = er.a + k;
  eb.tag = 0x99;
  eb.r.b = 0xABCD;
  eb.r.c[1] = 3;
  eb.r.c[1] <<= k;
  es[0].a = 1;
  es[1].b = 0x0102;
  ep->a = 0x0F;
  ep->a |= 0x80;
  ep->b -= 2;
  ra = er.a;
  rb = er.b;
  rc = er.c[0] + er.c[1];
  rt = eb.tag;
  rr = eb.r.b;
  rs = eb.r.c[1];
  rp = ep->b;
}
/* EXPECT _ra = 5 */
/* EXPECT _rb:2 = 0x1244 */
/* EXPECT _rc = 14 */
/* EXPECT _rt = 0x99 */
/* EXPECT _rr:2 = 0xABCD */
/* EXPECT _rs = 12 */
/* EXPECT _rp:2 = 0x0100 */
/* EXPECT eeprom:0x40:5 = 0x0707124405 */
/* EXPECT eeprom:0x48:1 = 0x99 */
/* EXPECT eeprom:0x4A:2 = 0xABCD */
/* EXPECT eeprom:0x4D = 12 */
/* EXPECT eeprom:0x50 = 1 */
/* EXPECT eeprom:0x55:3 = 0x01008F */
