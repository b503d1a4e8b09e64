/* unsigned char quotient, by restoring division: the dividend's bits move into
   the remainder from the top while the quotient's bits take their place.
   A divisor of 0 gives 0. */
unsigned char __lbdiv(unsigned char n, unsigned char d) {
  unsigned char r;
  unsigned char i;
  unsigned char c;
  if (d == 0)
    return 0;
  r = 0;
  i = 8;
  do {
    c = 0;
    if ((signed char)r < 0)
      c = 1;
    r += r;
    if ((signed char)n < 0)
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
  return n;
}
