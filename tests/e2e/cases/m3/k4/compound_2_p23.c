/* Compound assignments, increments and decrements of 2-byte integers: */
/* objects behind one-byte pointers into banks 2 and 3 (IRP set); written by gencompound.py. */
unsigned int UA[2] @ 0x124;
signed int SA[2] @ 0x1A4;
unsigned int *pu;
signed int *ps;
unsigned int r[14];
unsigned int v = 0x8187;
void step0(void) {
  r[0] = ((*pu) += 0x1F5);
  (*ps) += 0x1F5;
  (*pu) += v;
  r[1] = ((*ps) += v);
  r[2] = ((*pu) -= 0x203);
  (*ps) -= 0x203;
}
void step1(void) {
  (*pu) -= v;
  r[3] = ((*ps) -= v);
  r[4] = ((*pu) &= 0xAFBF);
  (*ps) &= 0xAFBF;
  (*pu) &= v;
  r[5] = ((*ps) &= v);
}
void step2(void) {
  r[6] = ((*pu) |= 0x4040);
  (*ps) |= 0x4040;
  (*pu) |= v;
  r[7] = ((*ps) |= v);
  r[8] = ((*pu) ^= 0x8181);
  (*ps) ^= 0x8181;
}
void step3(void) {
  (*pu) ^= v;
  r[9] = ((*ps) ^= v);
  r[10] = (++(*pu));
  ++(*ps);
  --(*pu);
  r[11] = (--(*ps));
}
void step4(void) {
  r[12] = ((*pu)++);
  (*ps)++;
  (*pu)--;
  r[13] = ((*ps)--);
}
void main(void) {
  pu = &UA[1];
  ps = &SA[1];
  UA[0] = 0;
  SA[0] = 0;
  (*pu) = 0xF0FE;
  (*ps) = 0xFF80;
  step0();
  step1();
  step2();
  step3();
  step4();
}
/* EXPECT _r:28 = 0xC1C2C1C1C1C1C1C2C1C14046C1C7C0C08102A0B0FF72727782FCF2F3 */
/* EXPECT _UA:4 = 0xC1C10000 */
/* EXPECT _SA:4 = 0xC1C10000 */
