/* A floating value negated: its sign bit flipped (FNAME is __ftneg or
   __flneg). */
#include "fpbits.h"

FTYPE FNAME(FTYPE a) {
  unsigned char *p;
  p = (unsigned char *)&a;
  p[FSIGN] ^= 0x80;
  return a;
}
