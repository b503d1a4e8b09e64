/* signed char remainder: the unsigned one of the magnitudes with the sign put
   back.
   The result takes the dividend's sign; MIN % -1 is 0 and x % 0 is x,
   so (x / y) * y + x % y == x always holds. */
extern unsigned char __lbmod(unsigned char, unsigned char);

signed char __abmod(signed char a, signed char b) {
  unsigned char neg;
  unsigned char ua, ub;
  neg = 0;
  if (a < 0) {
    a = -a;
    neg = 1;
  }
  if (b < 0)
    b = -b;
  ua = a;
  ub = b;
  a = __lbmod(ua, ub);
  if (neg)
    a = -a;
  return a;
}
