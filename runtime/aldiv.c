/* long quotient: the unsigned one of the magnitudes with the sign put
   back.
   The result truncates toward zero; MIN / -1 is MIN and x / 0 is 0,
   so (x / y) * y + x % y == x always holds. */
extern unsigned long __lldiv(unsigned long, unsigned long);

long __aldiv(long a, long b) {
  unsigned char neg;
  neg = 0;
  if (a < 0) {
    a = -a;
    neg = 1;
  }
  if (b < 0) {
    b = -b;
    neg ^= 1;
  }
  a = __lldiv(a, b);
  if (neg)
    a = -a;
  return a;
}
