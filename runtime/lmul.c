/* unsigned long product: the low half, which does not depend on the operands'
   signs. Shift-and-add over the bits of b, lowest first. */
unsigned long __lmul(unsigned long a, unsigned long b) {
  unsigned long r;
  unsigned char lo;
  r = 0;
  while (b != 0) {
    lo = b;
    lo &= 1;
    if (lo)
      r += a;
    a += a;
    b >>= 1;
  }
  return r;
}
