/* The order of two floating values (FNAME is __ftge or __flge): bit 0 set
   when a >= b, bit 1 when a <= b, neither when either is a NaN. The
   compares of both widths are rewritten into tests of this byte. */
#ifndef FNAME /* compiled alone: the 3-byte one */
#define FT_WIDTH 1
#define FNAME __ftge
#endif
#include "fpbits.h"

unsigned char FNAME(FTYPE a, FTYPE b) {
  FUNION x, y;
  FSET(x, a);
  FSET(y, b);
  return __fpcmp(x.l, y.l);
}
