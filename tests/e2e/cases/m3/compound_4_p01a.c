/* Compound assignments, increments and decrements of 4-byte integers: */
/* objects behind one-byte pointers into banks 0 and 1; written by gencompound.py. */
unsigned long UA[2];
signed long SA[2];
unsigned long *pu;
signed long *ps;
unsigned long r[7];
unsigned long v = 0x81000087L;
void step0(void) {
  r[0] = ((*pu) += 0x10000F5L);
  (*ps) += 0x10000F5L;
  (*pu) -= 0x2000003L;
  r[1] = ((*ps) -= 0x2000003L);
  r[2] = ((*pu) &= 0xAFBFBFBFL);
  (*ps) &= 0xAFBFBFBFL;
}
void step1(void) {
  (*pu) |= 0x40404040L;
  r[3] = ((*ps) |= 0x40404040L);
  r[4] = ((*pu) ^= 0x81818181L);
  (*ps) ^= 0x81818181L;
  ++(*pu);
  r[5] = (++(*ps));
}
void step2(void) {
  r[6] = ((*pu)++);
  (*ps)++;
}
void main(void) {
  pu = &UA[1];
  ps = &SA[1];
  UA[0] = 0;
  SA[0] = 0;
  (*pu) = 0x7FFFF0FEL;
  (*ps) = 0x8001FF80L;
  step0();
  step1();
  step2();
}
/* EXPECT _r:28 = 0xEF7E7072EEC3C1F4EF7E70716F4240722EBFB1B07F02007280FFF1F3 */
/* EXPECT _UA:8 = 0xEF7E707300000000 */
/* EXPECT _SA:8 = 0xEEC3C1F500000000 */
