/* Compound assignments, increments and decrements of 4-byte integers: */
/* elements at a computed index through one-byte pointers; written by gencompound.py. */
unsigned long UA[3];
signed long SA[3];
unsigned long *pu;
signed long *ps;
unsigned char i = 2;
unsigned long r[7];
unsigned long v = 0x81000087L;
void step0(void) {
  r[0] = (pu[i] += 0x10000F5L);
  ps[i] += 0x10000F5L;
  pu[i] -= 0x2000003L;
  r[1] = (ps[i] -= 0x2000003L);
  r[2] = (pu[i] &= 0xAFBFBFBFL);
  ps[i] &= 0xAFBFBFBFL;
}
void step1(void) {
  pu[i] |= 0x40404040L;
  r[3] = (ps[i] |= 0x40404040L);
  r[4] = (pu[i] ^= 0x81818181L);
  ps[i] ^= 0x81818181L;
  ++pu[i];
  r[5] = (++ps[i]);
}
void step2(void) {
  r[6] = (pu[i]++);
  ps[i]++;
}
void main(void) {
  pu = &UA[0];
  ps = &SA[0];
  UA[0] = 0;
  UA[1] = 0;
  SA[0] = 0;
  SA[1] = 0;
  pu[i] = 0x7FFFF0FEL;
  ps[i] = 0x8001FF80L;
  step0();
  step1();
  step2();
}
/* EXPECT _r:28 = 0xEF7E7072EEC3C1F4EF7E70716F4240722EBFB1B07F02007280FFF1F3 */
/* EXPECT _UA:12 = 0xEF7E70730000000000000000 */
/* EXPECT _SA:12 = 0xEEC3C1F50000000000000000 */
