/* Compound assignments of floats at an address: array elements at a
   computed and at a fixed index, through a pointer and through a pointer
   a call returns (called once per assignment), as statements and as
   values. The values are exact in floats of 3 and of 4 bytes. */
float a[4], *p, r1, r2, r3;
unsigned char i = 2, calls, ok;
float *next(void) {
  calls++;
  return &a[3];
}
void main(void) {
  a[0] = 1.0;
  a[1] = 2.0;
  a[2] = 3.0;
  a[3] = 4.0;
  p = &a[1];
  a[i] += 0.5;      /* 3.5 */
  a[i] *= 2.0;      /* 7.0 */
  a[0] -= 0.25;     /* 0.75 */
  a[0] /= 0.5;      /* 1.5 */
  *p *= 3.0;        /* 6.0 */
  *p -= 1.0;        /* 5.0 */
  *next() += 1.5;   /* 5.5 */
  *next() /= 2.0;   /* 2.75 */
  r1 = (a[i] -= 1.0);  /* 6.0 */
  r2 = (*p /= 4.0);    /* 1.25 */
  r3 = (*next() *= 4.0); /* 11.0 */
  ok = a[0] == 1.5 && a[1] == 1.25 && a[2] == 6.0 && a[3] == 11.0 &&
       r1 == 6.0 && r2 == 1.25 && r3 == 11.0;
}
/* EXPECT _ok = 1 */
/* EXPECT _calls = 3 */
