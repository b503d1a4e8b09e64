/* A two-byte RAM pointer (banks 1 and 2) tested against NULL and against
   other constants in branches, both senses: null, bank-1 and bank-2
   targets, and 0x0100, whose low byte is 0 but whose high byte is not.
   Each test sets one bit of a result byte. */
unsigned char A[2] @ 0xA8;
unsigned char B[2] @ 0x128;
unsigned char *p;
unsigned char nul, nonnul, isk, notk;
unsigned char step;

void test(void) {
  unsigned char bit = (unsigned char)(1 << step);
  if (p == 0) nul |= bit;
  if (p != 0) nonnul |= bit;
  if (!p) nul |= (unsigned char)(bit << 1);
  if (p) nonnul |= (unsigned char)(bit << 1);
  step += 2;
}

void main(void) {
  p = &A[1];
  test();                                      /* bits 0, 1 */
  p = &B[0];
  test();                                      /* bits 2, 3 */
  p = 0;
  test();                                      /* bits 4, 5 */
  p = (unsigned char *)0x0100;
  test();                                      /* bits 6, 7 */
  if (p == (unsigned char *)0x0100) isk |= 1;
  if (p != (unsigned char *)0x0100) notk |= 1;
  p = &B[0];
  if (p == (unsigned char *)0x0128) isk |= 2;
  if (p == (unsigned char *)0x0028) isk |= 4;
  if (p != (unsigned char *)0x0128) notk |= 2;
  if (p != (unsigned char *)0x0028) notk |= 4;
  *p = isk;
}
/* EXPECT _nul = 0x30 */
/* EXPECT _nonnul = 0xCF */
/* EXPECT _isk = 0x03 */
/* EXPECT _notk = 0x04 */
/* EXPECT _B:1 = 0x03 */
