/* unsigned int product: the low half, which does not depend on the operands'
   signs. Shift-and-add over the bits of b, a mask walking up. */
unsigned int __wmul(unsigned int a, unsigned int b) {
  unsigned int r;
  unsigned int m;
  unsigned int t;
  r = 0;
  m = 1;
  do {
    t = b;
    t &= m;
    if (t != 0)
      r += a;
    a += a;
    m += m;
  } while (m != 0);
  return r;
}
