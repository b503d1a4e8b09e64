/* Pointers as wide as their targets need: p and q only reach RAM of one
   bank pair, so they are one byte (the bank pair comes from their
   targets). Reads, writes and steps through one-byte pointers. */
unsigned char a[5] = {10, 20, 30, 40, 50};
unsigned char b;
unsigned char *p, *q;
unsigned char r0, r1, r2, sum;
void main(void) {
  p = &a[1];
  r0 = *p;
  *p = 21;
  r1 = a[1];
  q = &b;
  *q = 0x5A;
  p = a;
  sum = 0;
  sum += *p;
  p++;
  sum += *p;
  p += 2;
  sum += *p;
  q = p;
  *q = 0;
  r2 = a[3];
}
/* EXPECT _r0 = 20 */
/* EXPECT _r1 = 21 */
/* EXPECT _b = 0x5A */
/* EXPECT _sum = 71 */
/* EXPECT _r2 = 0 */
