/* Elements of eeprom arrays placed at fixed EEPROM addresses, at constant
   and variable indexes: read, written, compounded, shifted and copied
   element to element. Such an object is volatile, which the test for a
   pointer with effects must not count: taking its address reads
   nothing. */
/* OPTIONS qvfront: -QE_,0,eeprom */
eeprom unsigned char et[4] @ 0x20;
eeprom unsigned int ew[3] @ 0x28;
unsigned char i = 2, j = 1, n = 3, c0, c1, c2;
unsigned int w0, w1;
void main(void) {
  et[0] = 0x11;
  et[1] = 0x22;
  et[i] = 0xF0;
  et[3] = 0x04;
  ew[0] = 0x1234;
  ew[j] = 0x0F0F;
  ew[2] = 0x8000;
  c0 = et[i];
  c1 = et[3] + et[j];
  et[i] >>= 2;
  et[3] <<= n;
  et[j] += 5;
  et[0] |= et[j];
  ew[j] -= ew[0];
  ew[2] >>= n;
  ew[0] = ew[2];
  c2 = et[0];
  w0 = ew[j];
  w1 = ew[0];
}
/* EXPECT _c0 = 0xF0 */
/* EXPECT _c1 = 0x26 */
/* EXPECT _c2 = 0x37 */
/* EXPECT _w0:2 = 0xFCDB */
/* EXPECT _w1:2 = 0x1000 */
/* EXPECT eeprom:0x20:4 = 0x203C2737 */
/* EXPECT eeprom:0x28:6 = 0x1000FCDB1000 */
