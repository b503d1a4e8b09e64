/* A floating value negated: its sign bit flipped (FNAME is __ftneg or
   __flneg). */
#ifndef FNAME /* compiled alone: the 3-byte one */
#define FT_WIDTH 1
#define FNAME __ftneg
#endif
#include "fpbits.h"

FTYPE FNAME(FTYPE a) {
  unsigned char *p;
  p = (unsigned char *)&a;
  p[FSIGN] ^= 0x80;
  return a;
}
