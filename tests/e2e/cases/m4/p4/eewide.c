/* eeprom objects of 2 and 4 bytes written, compounded and read through
   the EEPROM helpers (the read helpers take the address as wide as their
   result), and their bytes in the EEPROM at the end, low byte first:
   _el at 0, _ew at 4. */
/* OPTIONS qvfront: -QE_,0,eeprom */
eeprom unsigned int ew;
eeprom unsigned long el;
unsigned int rw;
unsigned long rl;
unsigned char k;
void main(void) {
  ew = 0x1234;
  el = 0x89ABCDEFUL;
  ew += 0x0101;
  rw = ew;
  rl = el + 1;
  k = ew; /* the read waits for the last write to complete */
}
/* EXPECT _rw:2 = 0x1335 */
/* EXPECT _rl:4 = 0x89ABCDF0 */
/* EXPECT _k = 0x35 */
/* EXPECT eeprom:0:6 = 0x133589ABCDEF */
