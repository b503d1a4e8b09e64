/* A floating value as an 8-byte integer (FNAME is __fttoo or __fltoo):
   truncated toward zero, modulo 2^64; an infinity or a NaN gives 0. */
#ifndef FNAME /* compiled alone: the 3-byte one */
#define FT_WIDTH 1
#define FNAME __fttoo
#endif
#include "fpbits.h"

unsigned long long FNAME(FTYPE a) {
  FUNION x;
  FSET(x, a);
  return __fptoo(x.l);
}
