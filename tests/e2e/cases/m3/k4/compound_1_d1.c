/* Compound assignments, increments and decrements of 1-byte integers: */
/* objects in bank 1; written by gencompound.py. */
unsigned char UA[1] @ 0xA4;
signed char SA[1] @ 0xB0;
unsigned char r[14];
unsigned char v = 0x87;
void step0(void) {
  r[0] = (UA[0] += 0xF5);
  SA[0] += 0xF5;
  UA[0] += v;
  r[1] = (SA[0] += v);
  r[2] = (UA[0] -= 0x3);
  SA[0] -= 0x3;
}
void step1(void) {
  UA[0] -= v;
  r[3] = (SA[0] -= v);
  r[4] = (UA[0] &= 0xBF);
  SA[0] &= 0xBF;
  UA[0] &= v;
  r[5] = (SA[0] &= v);
}
void step2(void) {
  r[6] = (UA[0] |= 0x40);
  SA[0] |= 0x40;
  UA[0] |= v;
  r[7] = (SA[0] |= v);
  r[8] = (UA[0] ^= 0x81);
  SA[0] ^= 0x81;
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
  UA[0] = 0xFE;
  SA[0] = 0x80;
  step0();
  step1();
  step2();
  step3();
  step4();
}
/* EXPECT _r:14 = 0xC2C1C1C2C146C7C002B07277FCF3 */
/* EXPECT _UA:1 = 0xC1 */
/* EXPECT _SA:1 = 0xC1 */
