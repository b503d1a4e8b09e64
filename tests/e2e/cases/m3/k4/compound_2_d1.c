/* Compound assignments, increments and decrements of 2-byte integers: */
/* objects in bank 1; written by gencompound.py. */
unsigned int UA[1] @ 0xA4;
signed int SA[1] @ 0xB0;
unsigned int r[14];
unsigned int v = 0x8187;
void step0(void) {
  r[0] = (UA[0] += 0x1F5);
  SA[0] += 0x1F5;
  UA[0] += v;
  r[1] = (SA[0] += v);
  r[2] = (UA[0] -= 0x203);
  SA[0] -= 0x203;
}
void step1(void) {
  UA[0] -= v;
  r[3] = (SA[0] -= v);
  r[4] = (UA[0] &= 0xAFBF);
  SA[0] &= 0xAFBF;
  UA[0] &= v;
  r[5] = (SA[0] &= v);
}
void step2(void) {
  r[6] = (UA[0] |= 0x4040);
  SA[0] |= 0x4040;
  UA[0] |= v;
  r[7] = (SA[0] |= v);
  r[8] = (UA[0] ^= 0x8181);
  SA[0] ^= 0x8181;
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
  UA[0] = 0xF0FE;
  SA[0] = 0xFF80;
  step0();
  step1();
  step2();
  step3();
  step4();
}
/* EXPECT _r:28 = 0xC1C2C1C1C1C1C1C2C1C14046C1C7C0C08102A0B0FF72727782FCF2F3 */
/* EXPECT _UA:2 = 0xC1C1 */
/* EXPECT _SA:2 = 0xC1C1 */
