/* Four EEPROM bytes, lowest first, through the byte helpers. The read
   takes its address as wide as its result (see ee2.c). */
extern unsigned char __eetoc(unsigned char a);
extern unsigned char __ctoee(unsigned char a, unsigned char v);

unsigned long __eetol(unsigned long ea) {
  unsigned long r;
  unsigned char n, a;
  r = 0;
  a = ea;
  a += 4;
  for (n = 4; n != 0; n--) {
    a--;
    r <<= 8;
    r |= __eetoc(a);
  }
  return r;
}

unsigned long __ltoee(unsigned char a, unsigned long v) {
  unsigned long t;
  unsigned char n, b;
  t = v;
  for (n = 4; n != 0; n--) {
    b = t;
    __ctoee(a, b);
    a++;
    t >>= 8;
  }
  return v;
}
