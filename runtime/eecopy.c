/* Block copies into and out of the EEPROM (structure assignments), byte
   by byte through the byte helpers. */
extern unsigned char __eetoc(unsigned char a);
extern unsigned char __ctoee(unsigned char a, unsigned char v);

void __memcpyee(unsigned char d, unsigned char *s, unsigned char n) {
  unsigned char b;
  while (n != 0) {
    b = *s;
    __ctoee(d, b);
    d++;
    s++;
    n--;
  }
}

void __eecpymem(unsigned char *d, unsigned char s, unsigned char n) {
  while (n != 0) {
    *d = __eetoc(s);
    d++;
    s++;
    n--;
  }
}
