/* Calls whose wide first argument is followed by a byte argument: the byte
   travels in the parameter area after the wide one (before, it was never
   stored and the callee read what lay there). */
unsigned long r, r3;
unsigned long long r8;
unsigned char k;
unsigned long f(unsigned long a, unsigned char b) { return a + b; }
unsigned long long g(unsigned long long a, unsigned char b) { return a ^ b; }
void main(void) {
  k = 5;
  r = f(0x100, k);
  r3 = f(0x12345678UL, 0x11);
  r8 = g(0x0102030405060708ULL, k);
}
/* OPTIONS qvgen: --ll=3 */
/* EXPECT _r:4 = 0x105 */
/* EXPECT _r3:4 = 0x12345689 */
/* EXPECT _r8:8 = 0x010203040506070D */
