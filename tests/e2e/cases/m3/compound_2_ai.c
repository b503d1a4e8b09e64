/* Compound assignments, increments and decrements of 2-byte integers: */
/* array elements at a computed index; written by gencompound.py. */
unsigned int UA[3];
signed int SA[3];
unsigned char i = 1;
unsigned int r[14];
unsigned int v = 0x8187;
void step0(void) {
  r[0] = (UA[i] += 0x1F5);
  SA[i] += 0x1F5;
  UA[i] += v;
  r[1] = (SA[i] += v);
  r[2] = (UA[i] -= 0x203);
  SA[i] -= 0x203;
}
void step1(void) {
  UA[i] -= v;
  r[3] = (SA[i] -= v);
  r[4] = (UA[i] &= 0xAFBF);
  SA[i] &= 0xAFBF;
  UA[i] &= v;
  r[5] = (SA[i] &= v);
}
void step2(void) {
  r[6] = (UA[i] |= 0x4040);
  SA[i] |= 0x4040;
  UA[i] |= v;
  r[7] = (SA[i] |= v);
  r[8] = (UA[i] ^= 0x8181);
  SA[i] ^= 0x8181;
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
  UA[i] = 0xF0FE;
  SA[i] = 0xFF80;
  step0();
  step1();
  step2();
  step3();
  step4();
}
/* EXPECT _r:28 = 0xC1C2C1C1C1C1C1C2C1C14046C1C7C0C08102A0B0FF72727782FCF2F3 */
/* EXPECT _UA:4 = 0xC1C10000 */
/* EXPECT _SA:4 = 0xC1C10000 */
