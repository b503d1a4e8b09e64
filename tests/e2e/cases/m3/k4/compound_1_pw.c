/* Compound assignments, increments and decrements of 1-byte integers: */
/* objects behind two-byte pointers into banks 1 and 2 (IRP cleared and set); written by gencompound.py. */
unsigned char UA[2] @ 0xA4;
signed char SA[2] @ 0x124;
unsigned char *pu;
signed char *ps;
unsigned char sel = 1;
unsigned char r[14];
unsigned char v = 0x87;
void step0(void) {
  r[0] = ((*pu) += 0xF5);
  (*ps) += 0xF5;
  (*pu) += v;
  r[1] = ((*ps) += v);
  r[2] = ((*pu) -= 0x3);
  (*ps) -= 0x3;
}
void step1(void) {
  (*pu) -= v;
  r[3] = ((*ps) -= v);
  r[4] = ((*pu) &= 0xBF);
  (*ps) &= 0xBF;
  (*pu) &= v;
  r[5] = ((*ps) &= v);
}
void step2(void) {
  r[6] = ((*pu) |= 0x40);
  (*ps) |= 0x40;
  (*pu) |= v;
  r[7] = ((*ps) |= v);
  r[8] = ((*pu) ^= 0x81);
  (*ps) ^= 0x81;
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
  if (sel == 2) {
    pu = (void *)&SA[0];
    ps = (void *)&UA[0];
  }
  UA[0] = 0;
  SA[0] = 0;
  (*pu) = 0xFE;
  (*ps) = 0x80;
  step0();
  step1();
  step2();
  step3();
  step4();
}
/* EXPECT _r:14 = 0xC2C1C1C2C146C7C002B07277FCF3 */
/* EXPECT _UA:2 = 0xC100 */
/* EXPECT _SA:2 = 0xC100 */
