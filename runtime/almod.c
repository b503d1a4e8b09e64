/* long remainder: the unsigned one of the magnitudes with the sign put
   back.
   The result takes the dividend's sign; MIN % -1 is 0 and x % 0 is x,
   so (x / y) * y + x % y == x always holds. */
extern unsigned long __llmod(unsigned long, unsigned long);

long __almod(long a, long b) {
  unsigned char neg;
  neg = 0;
  if (a < 0) {
    a = -a;
    neg = 1;
  }
  if (b < 0)
    b = -b;
  a = __llmod(a, b);
  if (neg)
    a = -a;
  return a;
}
