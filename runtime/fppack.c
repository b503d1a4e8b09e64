/* Rounds and packs an IEEE single: the sign in bit 31 of ssig, the
   significand in bits 0-30 with its leading one at bit 30 or below (it is
   normalised here) and seven rounding bits below the 24 kept, exp one less
   than the biased exponent of a significand whose leading one is at bit
   30. Round to nearest even; a result below the normal range is a
   subnormal (or zero), one above it infinity. Shared by every floating
   helper. */
unsigned long __fppack(int exp, unsigned long ssig) {
  unsigned long sign, sig, lost;
  unsigned char round, n;
  sign = ssig & 0x80000000UL;
  sig = ssig & 0x7FFFFFFFUL;
  if (sig == 0)
    return sign;
  while ((sig & 0x40000000UL) == 0) {
    sig <<= 1;
    exp--;
  }
  if (exp < 0) {
    /* below the normal range: shift right, keeping a sticky bit */
    if (exp < -30) {
      sig = 1;
    } else {
      n = -exp;
      lost = sig & ((1UL << n) - 1);
      sig >>= n;
      if (lost != 0)
        sig |= 1;
    }
    exp = 0;
  } else if (exp >= 0xFD) {
    if (exp > 0xFD || sig + 0x40 >= 0x80000000UL)
      return sign | 0x7F800000UL;
  }
  round = sig & 0x7F;
  sig = (sig + 0x40) >> 7;
  if (round == 0x40)
    sig &= ~1UL;
  if (sig == 0)
    exp = 0;
  return sign + ((unsigned long)exp << 23) + sig;
}
