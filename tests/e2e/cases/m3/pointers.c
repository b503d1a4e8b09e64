/* Two-byte RAM pointers: addresses of objects and elements, reads and
   writes through them, a pointer walk over an array in another bank. */
unsigned char a[5] = {10, 20, 30, 40, 50};
unsigned char b;
unsigned char *p, *q;
unsigned char r0, r1, r2, r3, sum;
void main(void) {
  p = &a[1];
  r0 = *p;
  *p = 21;
  r1 = a[1];
  q = &b;
  *q = 0x5A;
  p = &a[4];
  r2 = *p;
  p = a;
  sum = 0;
  sum += *p;
  p++;
  sum += *p;
  p += 2;
  sum += *p;
  q = p;
  *q = 0;
  r3 = a[3];
}
/* EXPECT _r0 = 20 */
/* EXPECT _r1 = 21 */
/* EXPECT _b = 0x5A */
/* EXPECT _r2 = 50 */
/* EXPECT _sum = 71 */
/* EXPECT _r3 = 0 */
