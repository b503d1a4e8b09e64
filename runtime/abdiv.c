/* signed char quotient: the unsigned one of the magnitudes with the sign put
   back.
   The result truncates toward zero; MIN / -1 is MIN and x / 0 is 0,
   so (x / y) * y + x % y == x always holds. */
extern unsigned char __lbdiv(unsigned char, unsigned char);

signed char __abdiv(signed char a, signed char b) {
  unsigned char neg;
  unsigned char ua, ub;
  neg = 0;
  if (a < 0) {
    a = -a;
    neg = 1;
  }
  if (b < 0) {
    b = -b;
    neg ^= 1;
  }
  ua = a;
  ub = b;
  a = __lbdiv(ua, ub);
  if (neg)
    a = -a;
  return a;
}
