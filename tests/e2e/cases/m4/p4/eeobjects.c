/* eeprom objects (the driver's qualifier row for eeprom) read, written
   and compounded through the EEPROM helpers, and an eeprom pointer
   stepped over a table: the values main reads back and the final EEPROM
   contents (objects are placed from the top of the list down: _e2 at 0,
   _e1 at 1, _tab at 2), with an absolute eeprom object (read through the
   helpers too, not as RAM). */
/* OPTIONS qvfront: -QE_,0,eeprom */
eeprom unsigned char e1, e2, tab[4];
eeprom unsigned char ea @ 0x10;
unsigned char r, s, t, k, a;
void main(void) {
  eeprom unsigned char *q;
  e1 = 7;
  e2 = 0x30;
  k = 5;
  e2 += k;
  e1 |= 0x80;
  r = e1 + 1;
  q = &tab[0];
  *q = 5;
  q++;
  *q = 6;
  s = tab[0] + tab[1];
  t = *q;
  ea = 0x5A;
  a = ea + 1;
  tab[3] = t ^ 0xF0;
  k = e2; /* the read waits for the last write to complete */
}
/* EXPECT _r = 0x88 */
/* EXPECT _s = 11 */
/* EXPECT _t = 6 */
/* EXPECT _k = 0x35 */
/* EXPECT _a = 0x5B */
/* EXPECT eeprom:0x10 = 0x5A */
/* EXPECT eeprom:0:6 = 0xF60006058735 */
