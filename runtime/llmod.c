/* unsigned long remainder, by restoring division: the dividend's bits move into
   the remainder from the top while the quotient's bits take their place.
   A divisor of 0 gives the dividend. */
unsigned long __llmod(unsigned long n, unsigned long d) {
  unsigned long r;
  unsigned char i;
  unsigned char c;
  if (d == 0)
    return n;
  r = 0;
  i = 32;
  do {
    c = 0;
    if ((long)r < 0)
      c = 1;
    r += r;
    if ((long)n < 0)
      r++;
    n += n;
    if (r >= d)
      c = 1;
    if (c) {
      r = r - d;
      n++;
    }
    i--;
  } while (i);
  return r;
}
