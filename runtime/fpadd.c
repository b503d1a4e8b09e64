/* IEEE single sum of two bit patterns, rounded to nearest even (a
   difference is the sum with b's sign flipped). A NaN operand, or
   infinities of opposite signs, give the quiet NaN 7FC00000h. */
extern unsigned long __fppack(int exp, unsigned long ssig);

unsigned long __fpadd(unsigned long a, unsigned long b) {
  unsigned long sa, sb, sign, t;
  int ea, eb, d;
  sa = a & 0x007FFFFFUL;
  sb = b & 0x007FFFFFUL;
  ea = (a >> 23) & 0xFF;
  eb = (b >> 23) & 0xFF;
  if (ea == 0xFF) {
    if (sa != 0 || (eb == 0xFF && (sb != 0 || ((a ^ b) & 0x80000000UL) != 0)))
      return 0x7FC00000UL;
    return a;
  }
  if (eb == 0xFF) {
    if (sb != 0)
      return 0x7FC00000UL;
    return b;
  }
  /* the larger magnitude first */
  if ((a & 0x7FFFFFFFUL) < (b & 0x7FFFFFFFUL)) {
    t = a;
    a = b;
    b = t;
    t = sa;
    sa = sb;
    sb = t;
    d = ea;
    ea = eb;
    eb = d;
  }
  sign = a & 0x80000000UL;
  /* significands with the hidden one at bit 29 and six bits below */
  if (ea != 0)
    sa |= 0x00800000UL;
  else
    ea = 1;
  if (eb != 0)
    sb |= 0x00800000UL;
  else
    eb = 1;
  sa <<= 6;
  sb <<= 6;
  d = ea - eb;
  if (d != 0) {
    if (d > 31) {
      sb = sb != 0;
    } else {
      t = sb & ((1UL << d) - 1);
      sb >>= d;
      if (t != 0)
        sb |= 1;
    }
  }
  if (((a ^ b) & 0x80000000UL) == 0) {
    sa += sb;
  } else {
    sa -= sb;
    if (sa == 0)
      return 0;
  }
  /* the leading one at bit 29 (bit 30 after a carry) */
  return __fppack(ea, sign | sa);
}
