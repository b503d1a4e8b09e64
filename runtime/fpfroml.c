/* The IEEE single nearest (ties to even) to an integer: m is its
   magnitude, neg non-zero for a negative value. */
extern unsigned long __fppack(int exp, unsigned long ssig);

unsigned long __fpfroml(unsigned char neg, unsigned long m) {
  unsigned long sign;
  int e;
  sign = neg ? 0x80000000UL : 0;
  e = 0x9C;
  /* a magnitude of 32 bits is halved first, its lost bit kept sticky */
  if ((m & 0x80000000UL) != 0) {
    m = (m >> 1) | (m & 1);
    e++;
  }
  return __fppack(e, sign | m);
}
