/* An integer as a double (FNAME __xxtofl with ITYPE unsigned long, or
   __xotofl with unsigned long long): the value is signed when sgn is
   non-zero. Narrower integers are widened to these first. */
#ifndef FNAME /* compiled alone: from 4 bytes */
#define FNAME __xxtofl
#define ITYPE unsigned long
#endif
#include "fpbits.h"

double FNAME(unsigned char sgn, ITYPE v) {
  union fp_bits x;
  unsigned char neg;
  neg = 0;
  if (sgn && (v >> (8 * sizeof(ITYPE) - 1)) != 0) {
    neg = 1;
    v = -v;
  }
#ifdef WIDE
  x.l = __fpfromo(neg, v);
#else
  x.l = __fpfroml(neg, v);
#endif
  return x.d;
}
