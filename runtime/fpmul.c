/* IEEE single product of two bit patterns, rounded to nearest even. A NaN
   operand, or an infinity times a zero, give the quiet NaN 7FC00000h. */
extern unsigned long __fppack(int exp, unsigned long ssig);

unsigned long __fpmul(unsigned long a, unsigned long b) {
  unsigned long sa, sb, sign, hi, lo, t;
  unsigned char i;
  int ea, eb;
  sign = (a ^ b) & 0x80000000UL;
  sa = a & 0x007FFFFFUL;
  sb = b & 0x007FFFFFUL;
  ea = (a >> 23) & 0xFF;
  eb = (b >> 23) & 0xFF;
  if (ea == 0xFF || eb == 0xFF) {
    if ((ea == 0xFF && sa != 0) || (eb == 0xFF && sb != 0))
      return 0x7FC00000UL;
    if ((ea | sa) == 0 || (eb | sb) == 0)
      return 0x7FC00000UL;
    return sign | 0x7F800000UL;
  }
  if ((ea | sa) == 0 || (eb | sb) == 0)
    return sign;
  /* significands with the leading one at bit 23, a subnormal's
     normalised first so that the sticky bit stays below the kept ones */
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
  /* sa * sb (48 bits) by shift and add over the 24 bits of sb: hi holds
     the top 24 bits, the top 24 bits of lo the low ones */
  hi = 0;
  lo = 0;
  for (i = 0; i < 24; i++) {
    if ((sb & 1) != 0)
      hi += sa;
    lo >>= 1;
    if ((hi & 1) != 0)
      lo |= 0x80000000UL;
    hi >>= 1;
    sb >>= 1;
  }
  /* bits 47..17 (31 bits) with a sticky bit for bits 16..0 */
  t = (hi << 7) | (lo >> 25);
  if ((lo & 0x01FFFF00UL) != 0)
    t |= 1;
  /* the product's leading one is at bit 46 or 47, here bit 29 or 30 */
  return __fppack(ea + eb - 0x7F, sign | t);
}
