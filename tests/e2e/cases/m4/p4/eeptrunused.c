/* Initialised eeprom pointers that are never read: locals of every target
   width, into an array at a constant and at a computed index (the index's
   increment stays), a static local and globals. Their stores are dropped
   as dead, and dropping the address reads nothing: neither the eeprom
   object (no helper call, which gave 712 for 2- and 4-byte objects, a
   table and an element) nor RAM at its address. The EEPROM keeps its
   initial bytes (_t at 0, _l at 4, _w at 8, _b at 10). */
/* OPTIONS qvfront: -QE_,0,eeprom */
eeprom unsigned char b = 0x5C;
eeprom unsigned int w = 0x1234;
eeprom long l = -3;
eeprom unsigned char t[4] = {1, 2, 3, 4};
eeprom unsigned char *gp = &b;
eeprom long *gl = &l;
unsigned char i = 1, r;

void f(void) {
  eeprom long *pl = &l;
  static eeprom unsigned int *sw = &w;
}

void main(void) {
  eeprom unsigned char *pb = &b;
  eeprom unsigned int *pw = &w;
  eeprom unsigned char *pt = t + 1;
  eeprom unsigned char *pe = &t[2];
  eeprom unsigned char *pi = &t[i++];
  f();
  r = 7;
}
/* EXPECT _r = 7 */
/* EXPECT _i = 2 */
/* EXPECT eeprom:0:4 = 0x04030201 */
/* EXPECT eeprom:4:4 = 0xFFFFFFFD */
/* EXPECT eeprom:8:2 = 0x1234 */
/* EXPECT eeprom:10 = 0x5C */
