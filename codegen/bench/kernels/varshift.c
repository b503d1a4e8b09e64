/* Variable-shift loop over a 32-bit value. */
unsigned long v = 0x80000001UL, acc;
unsigned char n;
void kernel(void) {
  unsigned char i;
  acc = 0;
  i = 0;
  do {
    n = i;
    acc ^= v >> n;
    i++;
  } while (i != 32);
}
void main(void) { kernel(); }
