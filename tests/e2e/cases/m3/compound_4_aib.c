/* Compound assignments, increments and decrements of 4-byte integers: */
/* array elements at a computed index; written by gencompound.py. */
unsigned long UA[3];
signed long SA[3];
unsigned char i = 1;
unsigned long r[7];
unsigned long v = 0x81000087L;
void step0(void) {
  r[0] = (UA[i] += v);
  SA[i] += v;
  UA[i] -= v;
  r[1] = (SA[i] -= v);
  r[2] = (UA[i] &= v);
  SA[i] &= v;
}
void step1(void) {
  UA[i] |= v;
  r[3] = (SA[i] |= v);
  r[4] = (UA[i] ^= v);
  SA[i] ^= v;
  --UA[i];
  r[5] = (--SA[i]);
}
void step2(void) {
  r[6] = (UA[i]--);
  SA[i]--;
}
void main(void) {
  UA[0] = 0;
  SA[0] = 0;
  UA[i] = 0x7FFFF0FEL;
  SA[i] = 0x8001FF80L;
  step0();
  step1();
  step2();
}
/* EXPECT _r:28 = 0xFFFFFFFFFFFFFFFF0000000081000087010000868001FF8000FFF185 */
/* EXPECT _UA:8 = 0xFFFFFFFE00000000 */
/* EXPECT _SA:8 = 0xFFFFFFFE00000000 */
