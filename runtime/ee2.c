/* Two EEPROM bytes, lowest first, through the byte helpers. The read
   takes its address as wide as its result (a value returned in memory
   comes back in the parameter area, which is as large as the
   parameters). */
extern unsigned char __eetoc(unsigned char a);
extern unsigned char __ctoee(unsigned char a, unsigned char v);

unsigned int __eetoi(unsigned int a) {
  unsigned int r;
  unsigned char lo, hi;
  lo = a;
  hi = lo + 1;
  r = __eetoc(hi);
  r <<= 8;
  r |= __eetoc(lo);
  return r;
}

unsigned int __itoee(unsigned char a, unsigned int v) {
  unsigned char b;
  b = v;
  __ctoee(a, b);
  b = v >> 8;
  a++;
  __ctoee(a, b);
  return v;
}
