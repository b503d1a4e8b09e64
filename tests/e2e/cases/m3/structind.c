/* Copies between two structures behind RAM pointers (*p = *q) and between
   elements of one array at variable indexes (a[i] = a[j]). */
struct S { unsigned char a; unsigned int b; unsigned char c[5]; };
struct S x[3] = {{1, 0x1234, {1, 2, 3, 4, 5}}, {2, 0x5678, {6, 7, 8, 9, 10}}, {3, 0x9ABC, {11, 12, 13, 14, 15}}};
struct S y[2];
struct S *p, *q;
unsigned char i, j;
void main(void) {
  p = &y[1];
  q = &x[2];
  *p = *q;
  i = 0;
  j = 1;
  x[i] = x[j];
  p = &y[0];
  q = &x[0];
  *p = *q;
}
/* EXPECT _y:16 = 0x0F0E0D0C0B9ABC030A09080706567802 */
