/* A floating value negated: its sign bit flipped (FNAME is __ftneg or
   __flneg), on its single, which a 3-byte value's rounding then returns
   unchanged (the low byte below it is 0). */
#ifndef FNAME /* compiled alone: the 3-byte one */
#define FT_WIDTH 1
#define FNAME __ftneg
#endif
#include "fpbits.h"

FTYPE FNAME(FTYPE a) {
  FUNION x;
  FSET(x, a);
  x.l ^= 0x80000000UL;
  FROUND(x);
  return FVAL(x);
}
