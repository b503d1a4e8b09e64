/* Structure copies into and out of eeprom through the block helpers: a
   RAM object, a member of one and the structure a RAM pointer designates,
   copied into an eeprom object and into the structure an eeprom pointer
   designates, and back. Each copy moves the whole structure (five bytes).
   The objects lie at fixed EEPROM addresses, so the final EEPROM bytes
   are expected too. */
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
eeprom struct rec er @ 0x20;
eeprom struct rec et @ 0x28;
struct rec ra = {0x11, 0x2233, {0x44, 0x55}}, rb, rc, rd;
struct box bx;
unsigned char s;
void main(void) {
  eeprom struct rec *ep;
  struct rec *rp;
  er = ra;      /* object into eeprom object, and back */
  rb = er;
  ra.a = 0x66;
  ra.c[1] = 0x77;
  ep = &et;
  *ep = ra;     /* through an eeprom pointer */
  bx.tag = 0x99;
  bx.r = *ep;   /* into a member */
  rb.b = 0xABCD;
  rp = &rb;
  er = *rp;     /* from behind a RAM pointer: rewrites the first object */
  rp = &rc;
  *rp = er;
  rp = &rd;
  *rp = *ep;    /* between the two pointers, both ways */
  rd.a = 0x88;
  *ep = *rp;
  s = rc.a + rc.c[0] + bx.r.c[1];
}
/* EXPECT _rb:5 = 0x5544ABCD11 */
/* EXPECT _rc:5 = 0x5544ABCD11 */
/* EXPECT _rd:5 = 0x7744223388 */
/* EXPECT _bx:6 = 0x774422336699 */
/* EXPECT _s = 0xCC */
/* EXPECT eeprom:0x20:5 = 0x5544ABCD11 */
/* EXPECT eeprom:0x28:5 = 0x7744223388 */
