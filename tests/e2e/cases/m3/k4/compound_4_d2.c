/* Compound assignments, increments and decrements of 4-byte integers: */
/* objects in bank 2; written by gencompound.py. */
unsigned long UA[1] @ 0x124;
signed long SA[1] @ 0x130;
unsigned long r[14];
unsigned long v = 0x81000087L;
void step0(void) {
  r[0] = (UA[0] += 0x10000F5L);
  SA[0] += 0x10000F5L;
  UA[0] += v;
  r[1] = (SA[0] += v);
  r[2] = (UA[0] -= 0x2000003L);
  SA[0] -= 0x2000003L;
}
void step1(void) {
  UA[0] -= v;
  r[3] = (SA[0] -= v);
  r[4] = (UA[0] &= 0xAFBFBFBFL);
  SA[0] &= 0xAFBFBFBFL;
  UA[0] &= v;
  r[5] = (SA[0] &= v);
}
void step2(void) {
  r[6] = (UA[0] |= 0x40404040L);
  SA[0] |= 0x40404040L;
  UA[0] |= v;
  r[7] = (SA[0] |= v);
  r[8] = (UA[0] ^= 0x81818181L);
  SA[0] ^= 0x81818181L;
}
void step3(void) {
  UA[0] ^= v;
  r[9] = (SA[0] ^= v);
  r[10] = (++UA[0]);
  ++SA[0];
  --UA[0];
  r[11] = (--SA[0]);
}
void step4(void) {
  r[12] = (UA[0]++);
  SA[0]++;
  UA[0]--;
  r[13] = (SA[0]--);
}
void main(void) {
  UA[0] = 0x7FFFF0FEL;
  SA[0] = 0x8001FF80L;
  step0();
  step1();
  step2();
  step3();
  step4();
}
/* EXPECT _r:56 = 0xC1C1C1C2C1C1C1C1C1C1C1C1C1C1C1C2C1C1C1C140C1C146C14040C7404040C0010000022EBFB1B07F020072FFFFF277020200FC80FFF1F3 */
/* EXPECT _UA:4 = 0xC1C1C1C1 */
/* EXPECT _SA:4 = 0xC1C1C1C1 */
