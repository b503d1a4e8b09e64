/* The order of two IEEE single bit patterns: bit 0 set when a >= b, bit 1
   when a <= b; both for equal values (+0 and -0 are equal), neither when
   either is a NaN (unordered). */
unsigned char __fpcmp(unsigned long a, unsigned long b) {
  unsigned long ma, mb;
  ma = a & 0x7FFFFFFFUL;
  mb = b & 0x7FFFFFFFUL;
  if (ma > 0x7F800000UL || mb > 0x7F800000UL)
    return 0;
  if ((ma | mb) == 0 || a == b)
    return 3;
  if ((a & 0x80000000UL) != (b & 0x80000000UL))
    return (a & 0x80000000UL) != 0 ? 2 : 1;
  /* same sign: the patterns order as the magnitudes, reversed below 0 */
  if ((a < b) != ((a & 0x80000000UL) != 0))
    return 2;
  return 1;
}
