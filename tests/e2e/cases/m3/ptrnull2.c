/* A two-byte pointer (it reaches RAM and program memory) tested against
   NULL and against other constants in branches, both senses: null and
   non-null pointers, one whose low byte is 0 but whose high byte is not
   (0x0100, 0x8000), one whose high byte is 0 but whose low byte is not,
   and constants with bytes of 0, 1 and 0xFF. Each test sets one bit of a
   result byte, so a compare that looks at one byte only shows. */
const unsigned char tab[3] = {7, 8, 9};
unsigned char ram[3] = {1, 2, 3};
const unsigned char *m;
unsigned char nul, nonnul, isk, notk;
unsigned char step;

void test(void) {
  unsigned char bit = (unsigned char)(1 << step);
  if (m == 0) nul |= bit;
  if (m != 0) nonnul |= bit;
  if (!m) nul |= (unsigned char)(bit << 1);
  if (m) nonnul |= (unsigned char)(bit << 1);
  step += 2;
}

void main(void) {
  m = tab;
  test();                                      /* bits 0, 1 */
  m = ram;
  test();                                      /* bits 2, 3 */
  m = 0;
  test();                                      /* bits 4, 5 */
  m = (const unsigned char *)0x0100;
  test();                                      /* bits 6, 7 */
  if (m == (const unsigned char *)0x0100) isk |= 1;
  if (m != (const unsigned char *)0x0100) notk |= 1;
  if (m == (const unsigned char *)0x0001) isk |= 2;
  if (m != (const unsigned char *)0x0001) notk |= 2;
  m = (const unsigned char *)0x8000;
  if (m == 0) isk |= 4;
  if (m != 0) notk |= 4;
  m = (const unsigned char *)0x0001;
  if (m == 0) isk |= 8;
  if (m != 0) notk |= 8;
  if (m == (const unsigned char *)0x0001) isk |= 16;
  if (m == (const unsigned char *)0x0100) isk |= 32;
  m = (const unsigned char *)0xFFFF;
  if (m == (const unsigned char *)0xFFFF) isk |= 64;
  m = (const unsigned char *)0xFF00;
  if (m == (const unsigned char *)0xFFFF) isk |= 128;
  if (m != (const unsigned char *)0xFFFF) notk |= 16;
  m = (const unsigned char *)0x12FF;
  if (m != (const unsigned char *)0x1234) notk |= 32;
  if (m == (const unsigned char *)0x12FF) notk |= 64;
}
/* EXPECT _nul = 0x30 */
/* EXPECT _nonnul = 0xCF */
/* EXPECT _isk = 0x51 */
/* EXPECT _notk = 0x7E */
