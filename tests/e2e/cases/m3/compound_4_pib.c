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
  r[0] = (pu[i] += v);
  ps[i] += v;
  pu[i] -= v;
  r[1] = (ps[i] -= v);
  r[2] = (pu[i] &= v);
  ps[i] &= v;
}
void step1(void) {
  pu[i] |= v;
  r[3] = (ps[i] |= v);
  r[4] = (pu[i] ^= v);
  ps[i] ^= v;
  --pu[i];
  r[5] = (--ps[i]);
}
void step2(void) {
  r[6] = (pu[i]--);
  ps[i]--;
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
/* EXPECT _r:28 = 0xFFFFFFFFFFFFFFFF0000000081000087010000868001FF8000FFF185 */
/* EXPECT _UA:12 = 0xFFFFFFFE0000000000000000 */
/* EXPECT _SA:12 = 0xFFFFFFFE0000000000000000 */
