/* unsigned char product: the low half, which does not depend on the operands'
   signs. Shift-and-add over the bits of b, a mask walking up. */
unsigned char __bmul(unsigned char a, unsigned char b) {
  unsigned char r;
  unsigned char m;
  unsigned char t;
  r = 0;
  m = 1;
  do {
    t = b;
    t &= m;
    if (t)
      r += a;
    a += a;
    m += m;
  } while (m);
  return r;
}
