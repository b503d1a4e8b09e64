/* Initialised one-byte pointers: p and q only reach RAM of one bank
   pair, so they are one byte, and so are their initial values (a
   two-byte value would also overwrite the byte after each pointer). */
unsigned char a[4] = {10, 20, 30, 40};
unsigned char *p = &a[1];
unsigned char after1 = 0x77;
unsigned char *q = a;
unsigned char after2 = 0x66;
unsigned char r0, r1, r2;
void main(void) {
  r0 = *p;
  q++;
  r1 = *q;
  p = q + 2;
  r2 = *p;
}
/* EXPECT _r0 = 20 */
/* EXPECT _r1 = 20 */
/* EXPECT _r2 = 40 */
/* EXPECT _after1 = 0x77 */
/* EXPECT _after2 = 0x66 */
