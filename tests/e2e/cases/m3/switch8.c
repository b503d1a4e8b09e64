/* Switches on 8-byte selectors, unsigned (cases that differ only above
   the low four bytes, the all-ones value, a default) and signed
   (negative cases), the selector a parameter or a computed value. */
/* OPTIONS qvgen: --ll=3 */
unsigned long long x;
long long y;
unsigned char i, r[6], s[4];
unsigned char f(unsigned long long v) {
  switch (v) {
  case 0: return 1;
  case 5: return 2;
  case 0x100000000ull: return 3;
  case 0xFFFFFFFFFFFFFFFFull: return 4;
  default: return 9;
  }
}
void main(void) {
  x = 0; r[0] = f(x);
  x = 5; r[1] = f(x);
  x = 0x100000000ull; r[2] = f(x);
  x = 0xFFFFFFFFFFFFFFFFull; r[3] = f(x);
  x = 6; r[4] = f(x);
  x = 0x100000005ull; r[5] = f(x);
  for (i = 0; i < 4; i++) {
    y = (long long)i - 2;
    switch (y) {
    case -2: s[i] = 10; break;
    case -1: s[i] = 11; break;
    case 1: s[i] = 12; break;
    default: s[i] = 13;
    }
  }
}
/* EXPECT _r:6 = 0x090904030201 */
/* EXPECT _s:4 = 0x0C0D0B0A */
