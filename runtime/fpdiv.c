/* IEEE single quotient of two bit patterns, rounded to nearest even. A
   NaN operand, 0 / 0 and infinity / infinity give the quiet NaN
   7FC00000h; a finite non-zero value over zero gives infinity. The
   quotient's 31 bits come from a restoring division; a remainder sets
   the sticky bit. */
extern unsigned long __fppack(int exp, unsigned long ssig);

unsigned long __fpdiv(unsigned long a, unsigned long b) {
  unsigned long sa, sb, sign, q;
  unsigned char i;
  int ea, eb;
  sign = (a ^ b) & 0x80000000UL;
  sa = a & 0x007FFFFFUL;
  sb = b & 0x007FFFFFUL;
  ea = (a >> 23) & 0xFF;
  eb = (b >> 23) & 0xFF;
  if (ea == 0xFF) {
    if (sa != 0 || eb == 0xFF)
      return 0x7FC00000UL;
    return sign | 0x7F800000UL;
  }
  if (eb == 0xFF) {
    if (sb != 0)
      return 0x7FC00000UL;
    return sign;
  }
  if ((eb | sb) == 0) {
    if ((ea | sa) == 0)
      return 0x7FC00000UL;
    return sign | 0x7F800000UL;
  }
  if ((ea | sa) == 0)
    return sign;
  if (ea != 0)
    sa |= 0x00800000UL;
  else
    for (ea = 1; (sa & 0x00800000UL) == 0; ea--)
      sa <<= 1;
  if (eb != 0)
    sb |= 0x00800000UL;
  else
    for (eb = 1; (sb & 0x00800000UL) == 0; eb--)
      sb <<= 1;
  /* q = sa * 2^30 / sb: 31 or 30 bits (sa / sb lies in (1/2, 2)) */
  q = 0;
  for (i = 0; i < 31; i++) {
    q <<= 1;
    if (sa >= sb) {
      sa -= sb;
      q |= 1;
    }
    sa <<= 1;
  }
  if (sa != 0)
    q |= 1;
  return __fppack(ea - eb + 0x7E, sign | q);
}
