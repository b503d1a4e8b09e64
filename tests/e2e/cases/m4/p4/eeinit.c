/* Initialised eeprom objects: their values come from the EEPROM range of
   the hex, not from start-up code, and are read back through the helpers
   (a byte table walked by an eeprom pointer, a word, a long, a string),
   beside an uninitialised eeprom byte, which holds 0.  Two of the
   initialised values are then overwritten; the final EEPROM contents show
   both the written and the untouched initial bytes (the initialised
   objects lie in the order of their list: _l at 0, _w at 4, _msg at 6,
   _tab at 10, then the uninitialised _z at 14). */
/* OPTIONS qvfront: -QE_,0,eeprom */
eeprom unsigned char tab[4] = {0x11, 0x22, 0x33, 0x44};
eeprom unsigned int w = 0xBEEF;
eeprom long l = -2;
eeprom char msg[] = "kor";
eeprom unsigned char z;
unsigned char sum, len, zz, t1;
unsigned int rw;
long rl;
void main(void) {
  eeprom unsigned char *p;
  eeprom char *q;
  for (p = tab; p != tab + 4; p++)
    sum += *p;
  for (q = msg; *q; q++)
    len++;
  rw = w;
  rl = l;
  zz = z;
  tab[1] = 0x5A;
  w = rw + 1;
  t1 = tab[1];
}
/* EXPECT _sum = 0xAA */
/* EXPECT _len = 3 */
/* EXPECT _rw:2 = 0xBEEF */
/* EXPECT _rl:4 = -2 */
/* EXPECT _zz = 0 */
/* EXPECT _t1 = 0x5A */
/* EXPECT eeprom:0:4 = -2 */
/* EXPECT eeprom:4:2 = 0xBEF0 */
/* EXPECT eeprom:6:4 = 0x00726F6B */
/* EXPECT eeprom:10:4 = 0x44335A11 */
/* EXPECT eeprom:14 = 0 */
