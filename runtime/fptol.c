/* An IEEE single bit pattern as an integer: truncated toward zero,
   modulo 2^32; an infinity or a NaN gives 0. */
unsigned long __fptol(unsigned long a) {
  unsigned long m;
  int e;
  unsigned char n;
  e = (a >> 23) & 0xFF;
  if (e == 0xFF || e < 0x7F)
    return 0;
  m = (a & 0x007FFFFFUL) | 0x00800000UL;
  e -= 0x7F + 23;
  if (e >= 32)
    m = 0;
  else if (e >= 0) {
    n = e;
    m <<= n;
  } else {
    n = -e;
    m >>= n;
  }
  if ((a & 0x80000000UL) != 0)
    m = -m;
  return m;
}
