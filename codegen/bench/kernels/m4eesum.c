/* KERNEL chip=K14P4 qvfront=-QE_,0,eeprom */
/* A checksum of 16 eeprom bytes walked by an eeprom pointer, stored back
   into eeprom. */
eeprom unsigned char block[16];
eeprom unsigned char sum;
void kernel(void) {
  eeprom unsigned char *p;
  unsigned char n, s;
  s = 0;
  p = &block[0];
  for (n = 16; n != 0; n--) {
    s += *p;
    p++;
  }
  sum = s;
}
void main(void) { kernel(); }
