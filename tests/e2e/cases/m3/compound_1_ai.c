/* Compound assignments, increments and decrements of 1-byte integers: */
/* array elements at a computed index; written by gencompound.py. */
unsigned char UA[3];
signed char SA[3];
unsigned char i = 1;
unsigned char r[14];
unsigned char v = 0x87;
void step0(void) {
  r[0] = (UA[i] += 0xF5);
  SA[i] += 0xF5;
  UA[i] += v;
  r[1] = (SA[i] += v);
  r[2] = (UA[i] -= 0x3);
  SA[i] -= 0x3;
}
void step1(void) {
  UA[i] -= v;
  r[3] = (SA[i] -= v);
  r[4] = (UA[i] &= 0xBF);
  SA[i] &= 0xBF;
  UA[i] &= v;
  r[5] = (SA[i] &= v);
}
void step2(void) {
  r[6] = (UA[i] |= 0x40);
  SA[i] |= 0x40;
  UA[i] |= v;
  r[7] = (SA[i] |= v);
  r[8] = (UA[i] ^= 0x81);
  SA[i] ^= 0x81;
}
void step3(void) {
  UA[i] ^= v;
  r[9] = (SA[i] ^= v);
  r[10] = (++UA[i]);
  ++SA[i];
  --UA[i];
  r[11] = (--SA[i]);
}
void step4(void) {
  r[12] = (UA[i]++);
  SA[i]++;
  UA[i]--;
  r[13] = (SA[i]--);
}
void main(void) {
  UA[0] = 0;
  SA[0] = 0;
  UA[i] = 0xFE;
  SA[i] = 0x80;
  step0();
  step1();
  step2();
  step3();
  step4();
}
/* EXPECT _r:14 = 0xC2C1C1C2C146C7C002B07277FCF3 */
/* EXPECT _UA:2 = 0xC100 */
/* EXPECT _SA:2 = 0xC100 */
