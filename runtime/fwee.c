/* A floating value in eeprom, lowest byte first, through the byte helpers
   (RDNAME and WRNAME are __eetoft and __fttoee with FT_WIDTH, else
   __eetofl and __fltoee). The read takes its address as 4 bytes, so that
   its parameter area holds the result (see ee2.c); the store returns the
   value. */
#ifndef RDNAME /* compiled alone: the 3-byte ones */
#define FT_WIDTH 1
#define RDNAME __eetoft
#define WRNAME __fttoee
#endif
#include "fpbits.h"
extern unsigned char __eetoc(unsigned char a);
extern unsigned char __ctoee(unsigned char a, unsigned char v);

FTYPE RDNAME(unsigned long ea) {
  FUNION x;
  unsigned char *p;
  unsigned char n, a;
  p = (unsigned char *)&x;
  a = ea;
  for (n = 0; n != FSIGN + 1; n++) {
    p[n] = __eetoc(a);
    a++;
  }
  return FVAL(x);
}

FTYPE WRNAME(unsigned char a, FTYPE v) {
  unsigned char *p;
  unsigned char n;
  p = (unsigned char *)&v;
  for (n = 0; n != FSIGN + 1; n++) {
    __ctoee(a, p[n]);
    a++;
  }
  return v;
}
