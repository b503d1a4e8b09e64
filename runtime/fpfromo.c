/* The IEEE single nearest (ties to even) to an 8-byte integer: m is its
   magnitude, neg non-zero for a negative value. The magnitude is shifted
   into 31 bits, the bits shifted out kept as a sticky bit. */
extern unsigned long __fppack(int exp, unsigned long ssig);

unsigned long __fpfromo(unsigned char neg, unsigned long long m) {
  unsigned long sign, s;
  unsigned char lost;
  int e;
  sign = neg ? 0x80000000UL : 0;
  e = 0x9C;
  lost = 0;
  while ((m >> 31) != 0) {
    lost |= m & 1;
    m >>= 1;
    e++;
  }
  s = m;
  if (lost)
    s |= 1;
  return __fppack(e, sign | s);
}
