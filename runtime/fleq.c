/* 1 when two doubles are equal (+0 equals -0, a NaN equals nothing). */
#include "fpbits.h"

unsigned char __fleq(double a, double b) {
  union fp_bits x, y;
  x.d = a;
  y.d = b;
  return __fpcmp(x.l, y.l) == 3;
}
