/* Structure copies into and out of eeprom whose RAM side lies in the
   upper banks or is computed: an element of a RAM array at a variable
   index, what a stepped RAM pointer designates, a member of a structure
   in bank 3, a structure in bank 2. Each copy goes through the block
   helpers, whose pointer parameter must reach every RAM structure copied
   (with one-byte pointers too: eestructnarrow runs this program so). */
/* OPTIONS qvfront: -QE_,0,eeprom -QY_s,0,bank2 -QZ_s,0,bank3 */
struct rec {
  unsigned char a;
  unsigned int b;
  unsigned char c[2];
};
struct box {
  unsigned char tag;
  struct rec r;
};
eeprom struct rec ea @ 0x30;
eeprom struct rec eb @ 0x38;
eeprom struct rec et[3] @ 0x40;
bank2 struct rec r2 = {0x12, 0x3456, {0x78, 0x9A}};
bank3 struct box b3;
struct rec arr[3] = {{1, 0x0102, {3, 4}}, {5, 0x0607, {8, 9}}, {10, 0x0B0C, {13, 14}}};
bank2 struct rec back[3];
unsigned char i, s;
struct rec *next(struct rec *p) { return p + 1; }
void main(void) {
  eeprom struct rec *ep;
  struct rec *rp;
  bank2 struct rec *bp;
  ea = r2;            /* from bank 2 */
  b3.r = ea;          /* into a member in bank 3 */
  b3.tag = 0x5A;
  b3.r.a = 0xEE;
  eb = b3.r;          /* from a member in bank 3 */
  for (i = 0; i != 3; i++)
    et[i] = arr[2 - i]; /* computed elements on both sides */
  ep = &et[0];
  for (i = 0; i != 3; i++) {
    back[i] = *ep;    /* into a computed element in bank 2 */
    ep++;
  }
  ep = &et[2];
  rp = arr;
  *ep = *next(rp);    /* from a pointer expression with a call */
  bp = back;
  ep = &et[0];
  *(bp + 1) = *ep;    /* into a pointer expression */
  s = back[0].a + back[1].c[1] + back[2].b + b3.r.b;
}
/* EXPECT _b3:6 = 0x9A783456EE5A */
/* EXPECT _back:15 = 0x04030102010E0D0B0C0A0E0D0B0C0A */
/* EXPECT _s = 0x70 */
/* EXPECT eeprom:0x30:5 = 0x9A78345612 */
/* EXPECT eeprom:0x38:5 = 0x9A783456EE */
/* EXPECT eeprom:0x40:15 = 0x090806070509080607050E0D0B0C0A */
