/* An IEEE single bit pattern as an integer, truncated toward zero: modulo
   2^32 as __fptol, or with WIDE modulo 2^64 as __fptoo; an infinity or a
   NaN gives 0. One source compiled at both widths (-D words). */
#ifdef WIDE
#define FPNAME __fptoo
#define IBITS 64
typedef unsigned long long fp_int;
#else
#define FPNAME __fptol
#define IBITS 32
typedef unsigned long fp_int;
#endif

fp_int FPNAME(unsigned long a) {
  fp_int m;
  int e;
  unsigned char n;
  e = (a >> 23) & 0xFF;
  if (e == 0xFF || e < 0x7F)
    return 0;
  m = (a & 0x007FFFFFUL) | 0x00800000UL;
  e -= 0x7F + 23;
  if (e >= IBITS)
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
