/* Compound assignments, increments and decrements of 4-byte integers: */
/* array elements at a computed index; written by gencompound.py. */
unsigned long UA[3];
signed long SA[3];
unsigned char i = 1;
unsigned long r[7];
unsigned long v = 0x81000087L;
void step0(void) {
  r[0] = (UA[i] += 0x10000F5L);
  SA[i] += 0x10000F5L;
  UA[i] -= 0x2000003L;
  r[1] = (SA[i] -= 0x2000003L);
  r[2] = (UA[i] &= 0xAFBFBFBFL);
  SA[i] &= 0xAFBFBFBFL;
}
void step1(void) {
  UA[i] |= 0x40404040L;
  r[3] = (SA[i] |= 0x40404040L);
  r[4] = (UA[i] ^= 0x81818181L);
  SA[i] ^= 0x81818181L;
  ++UA[i];
  r[5] = (++SA[i]);
}
void step2(void) {
  r[6] = (UA[i]++);
  SA[i]++;
}
void main(void) {
  UA[0] = 0;
  SA[0] = 0;
  UA[i] = 0x7FFFF0FEL;
  SA[i] = 0x8001FF80L;
  step0();
  step1();
  step2();
}
/* EXPECT _r:28 = 0xEF7E7072EEC3C1F4EF7E70716F4240722EBFB1B07F02007280FFF1F3 */
/* EXPECT _UA:8 = 0xEF7E707300000000 */
/* EXPECT _SA:8 = 0xEEC3C1F500000000 */
