/* An IEEE single bit pattern as an 8-byte integer: truncated toward zero,
   modulo 2^64; an infinity or a NaN gives 0. */
unsigned long long __fptoo(unsigned long a) {
  unsigned long long m;
  int e;
  unsigned char n;
  e = (a >> 23) & 0xFF;
  if (e == 0xFF || e < 0x7F)
    return 0;
  m = (a & 0x007FFFFFUL) | 0x00800000UL;
  e -= 0x7F + 23;
  if (e >= 64)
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
