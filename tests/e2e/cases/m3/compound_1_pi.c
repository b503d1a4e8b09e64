/* Compound assignments, increments and decrements of 1-byte integers: */
/* elements at a computed index through one-byte pointers; written by gencompound.py. */
unsigned char UA[3];
signed char SA[3];
unsigned char *pu;
signed char *ps;
unsigned char i = 2;
unsigned char r[14];
unsigned char v = 0x87;
void step0(void) {
  r[0] = (pu[i] += 0xF5);
  ps[i] += 0xF5;
  pu[i] += v;
  r[1] = (ps[i] += v);
  r[2] = (pu[i] -= 0x3);
  ps[i] -= 0x3;
}
void step1(void) {
  pu[i] -= v;
  r[3] = (ps[i] -= v);
  r[4] = (pu[i] &= 0xBF);
  ps[i] &= 0xBF;
  pu[i] &= v;
  r[5] = (ps[i] &= v);
}
void step2(void) {
  r[6] = (pu[i] |= 0x40);
  ps[i] |= 0x40;
  pu[i] |= v;
  r[7] = (ps[i] |= v);
  r[8] = (pu[i] ^= 0x81);
  ps[i] ^= 0x81;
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
  pu[i] = 0xFE;
  ps[i] = 0x80;
  step0();
  step1();
  step2();
  step3();
  step4();
}
/* EXPECT _r:14 = 0xC2C1C1C2C146C7C002B07277FCF3 */
/* EXPECT _UA:3 = 0xC10000 */
/* EXPECT _SA:3 = 0xC10000 */
