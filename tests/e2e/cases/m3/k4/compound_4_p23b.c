/* Compound assignments, increments and decrements of 4-byte integers: */
/* objects behind one-byte pointers into banks 2 and 3 (IRP set); written by gencompound.py. */
unsigned long UA[2] @ 0x124;
signed long SA[2] @ 0x1A4;
unsigned long *pu;
signed long *ps;
unsigned long r[7];
unsigned long v = 0x81000087L;
void step0(void) {
  r[0] = ((*pu) += v);
  (*ps) += v;
  (*pu) -= v;
  r[1] = ((*ps) -= v);
  r[2] = ((*pu) &= v);
  (*ps) &= v;
}
void step1(void) {
  (*pu) |= v;
  r[3] = ((*ps) |= v);
  r[4] = ((*pu) ^= v);
  (*ps) ^= v;
  --(*pu);
  r[5] = (--(*ps));
}
void step2(void) {
  r[6] = ((*pu)--);
  (*ps)--;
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
/* EXPECT _r:28 = 0xFFFFFFFFFFFFFFFF0000000081000087010000868001FF8000FFF185 */
/* EXPECT _UA:8 = 0xFFFFFFFE00000000 */
/* EXPECT _SA:8 = 0xFFFFFFFE00000000 */
