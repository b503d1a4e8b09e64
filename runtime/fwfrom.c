/* An integer as a 3-byte float, rounded from the nearest single (FNAME
   __altoft, __lltoft, __aotoft or __lotoft: ITYPE is the source type, a
   4-byte or an 8-byte one, SIGNED set for a signed one). Narrower integers
   are widened to these first. */
#ifndef FNAME /* compiled alone: from long */
#define FNAME __altoft
#define ITYPE long
#define SIGNED 1
#endif
#define FT_WIDTH 1
#include "fpbits.h"

float FNAME(ITYPE v) {
  union fp_bits x;
  unsigned char neg;
  neg = 0;
#ifdef SIGNED
  if (v < 0) {
    neg = 1;
    v = -v;
  }
#endif
#ifdef WIDE
  x.l = __fpfromo(neg, v);
#else
  x.l = __fpfroml(neg, v);
#endif
  FROUND(x);
  return FVAL(x);
}
