/* Eight EEPROM bytes, lowest first, through the byte helpers. The read
   takes its address as wide as its result (see ee2.c). */
extern unsigned char __eetoc(unsigned char a);
extern unsigned char __ctoee(unsigned char a, unsigned char v);

unsigned long long __eetoo(unsigned long long ea) {
  unsigned long long r;
  unsigned char n, a;
  r = 0;
  a = ea;
  a += 8;
  for (n = 8; n != 0; n--) {
    a--;
    r <<= 8;
    r |= __eetoc(a);
  }
  return r;
}

unsigned long long __otoee(unsigned char a, unsigned long long v) {
  unsigned long long t;
  unsigned char n, b;
  t = v;
  for (n = 8; n != 0; n--) {
    b = t;
    __ctoee(a, b);
    a++;
    t >>= 8;
  }
  return v;
}
