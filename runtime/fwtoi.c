/* A floating value as an integer (FNAME is __fttol or __fltol; with WIDE
   __fttoo or __fltoo): truncated toward zero, modulo 2^32 (with WIDE
   2^64), which serves every integer type of up to 4 (8) bytes; an
   infinity or a NaN gives 0. */
#ifndef FNAME /* compiled alone: the 3-byte one to 4 bytes */
#define FT_WIDTH 1
#define FNAME __fttol
#endif
#include "fpbits.h"

#ifdef WIDE
unsigned long long FNAME(FTYPE a) {
  FUNION x;
  FSET(x, a);
  return __fptoo(x.l);
}
#else
unsigned long FNAME(FTYPE a) {
  FUNION x;
  FSET(x, a);
  return __fptol(x.l);
}
#endif
