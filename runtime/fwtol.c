/* A floating value as an integer (FNAME is __fttol or __fltol):
   truncated toward zero, modulo 2^32, which serves every integer type of
   up to 4 bytes; an infinity or a NaN gives 0. */
#ifndef FNAME /* compiled alone: the 3-byte one */
#define FT_WIDTH 1
#define FNAME __fttol
#endif
#include "fpbits.h"

unsigned long FNAME(FTYPE a) {
  FUNION x;
  FSET(x, a);
  return __fptol(x.l);
}
