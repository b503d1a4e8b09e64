/* Members of eeprom structure elements at a computed index: es[i].b and
   es[j].a stored, read and compounded, and a member of a member at a
   computed index.  The EEPROM is expected at the end. */
/* OPTIONS qvfront: -QE_,0,eeprom */
struct rec {
  unsigned char a;
  unsigned int b;
};
struct box {
  unsigned char tag;
  struct rec r;
};
eeprom struct rec es[3] @ 0x50;
eeprom struct box eb[2] @ 0x60;
unsigned char i = 1, j = 2, ra, rt;
unsigned int rb, rr;
void main(void) {
  es[i].b = 0x1234;
  es[j].a = 0x55;
  es[i].b += 0x10;
  es[j].a |= 0x80;
  eb[i].r.b = 0xABCD;
  eb[i].tag = 7;
  es[i].a = 2;
  ra = es[j].a;
  rb = es[i].b;
  rr = eb[i].r.b;
  rt = eb[i].tag + es[i].a;
}
/* EXPECT _ra = 0xD5 */
/* EXPECT _rb:2 = 0x1244 */
/* EXPECT _rr:2 = 0xABCD */
/* EXPECT _rt = 9 */
/* EXPECT eeprom:0x54:2 = 0x1244 */
/* EXPECT eeprom:0x56 = 0xD5 */
/* EXPECT eeprom:0x53 = 2 */
/* EXPECT eeprom:0x64 = 7 */
/* EXPECT eeprom:0x66:2 = 0xABCD */
