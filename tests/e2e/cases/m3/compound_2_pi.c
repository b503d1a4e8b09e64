/* Compound assignments, increments and decrements of 2-byte integers: */
/* elements at a computed index through one-byte pointers; written by gencompound.py. */
unsigned int UA[3];
signed int SA[3];
unsigned int *pu;
signed int *ps;
unsigned char i = 2;
unsigned int r[14];
unsigned int v = 0x8187;
void step0(void) {
  r[0] = (pu[i] += 0x1F5);
  ps[i] += 0x1F5;
  pu[i] += v;
  r[1] = (ps[i] += v);
  r[2] = (pu[i] -= 0x203);
  ps[i] -= 0x203;
}
void step1(void) {
  pu[i] -= v;
  r[3] = (ps[i] -= v);
  r[4] = (pu[i] &= 0xAFBF);
  ps[i] &= 0xAFBF;
  pu[i] &= v;
  r[5] = (ps[i] &= v);
}
void step2(void) {
  r[6] = (pu[i] |= 0x4040);
  ps[i] |= 0x4040;
  pu[i] |= v;
  r[7] = (ps[i] |= v);
  r[8] = (pu[i] ^= 0x8181);
  ps[i] ^= 0x8181;
}
void step3(void) {
  pu[i] ^= v;
  r[9] = (ps[i] ^= v);
  r[10] = (++pu[i]);
  ++ps[i];
  --pu[i];
  r[11] = (--ps[i]);
}
void step4(void) {
  r[12] = (pu[i]++);
  ps[i]++;
  pu[i]--;
  r[13] = (ps[i]--);
}
void main(void) {
  pu = &UA[0];
  ps = &SA[0];
  UA[0] = 0;
  UA[1] = 0;
  SA[0] = 0;
  SA[1] = 0;
  pu[i] = 0xF0FE;
  ps[i] = 0xFF80;
  step0();
  step1();
  step2();
  step3();
  step4();
}
/* EXPECT _r:28 = 0xC1C2C1C1C1C1C1C2C1C14046C1C7C0C08102A0B0FF72727782FCF2F3 */
/* EXPECT _UA:6 = 0xC1C100000000 */
/* EXPECT _SA:6 = 0xC1C100000000 */
