/* A sum, difference, product or quotient of two floating values (FNAME,
   computed by FOP on their singles: -DFNAME=__ftadd -DFOP=FP_ADD and the
   like): the IEEE single result, rounded to 3 bytes for a 3-byte float. */
#ifndef FNAME /* compiled alone: the 3-byte sum */
#define FT_WIDTH 1
#define FNAME __ftadd
#define FOP FP_ADD
#endif
#include "fpbits.h"

#define FP_ADD(x, y) __fpadd(x, y)
#define FP_SUB(x, y) __fpadd(x, (y) ^ 0x80000000UL)
#define FP_MUL(x, y) __fpmul(x, y)
#define FP_DIV(x, y) __fpdiv(x, y)

FTYPE FNAME(FTYPE a, FTYPE b) {
  FUNION x, y;
  FSET(x, a);
  FSET(y, b);
  x.l = FOP(x.l, y.l);
  FROUND(x);
  return FVAL(x);
}
