/* Copies between two structures behind RAM pointers (*p = *q) and
   between elements at variable indexes (a[i] = a[j]): four arrays of 60
   bytes lie in the four banks, so IRP is set and cleared between the
   bytes. */
struct S { unsigned char a; unsigned int b; unsigned char c[17]; };
struct S x[3] = {{1, 0x1234, {1, 2, 3, 4, 5}}, {2, 0x5678, {6, 7, 8, 9, 10}}, {3, 0x9ABC, {11, 12, 13, 14, 15, [16] = 99}}};
struct S y[3], z[3], w[3];
struct S *p, *q;
unsigned char i, j, k, r0, r1, r2, r3;
void main(void) {
  p = &y[1];
  q = &x[2];
  *p = *q;
  i = 0;
  j = 1;
  x[i] = x[j];
  p = &z[2];
  q = &x[0];
  *p = *q;
  q = p;
  p = &w[0];
  *p = *q;
  z[2].a = 9;
  k = 2;
  w[k] = z[k];
  y[1].c[16]++;
  x[k] = y[j];
  r0 = w[0].c[4];
  r1 = w[2].a;
  r2 = x[2].c[16];
  r3 = y[0].c[0] + z[0].a;
}
/* EXPECT _r0 = 10 */
/* EXPECT _r1 = 9 */
/* EXPECT _r2 = 100 */
/* EXPECT _r3 = 0 */
/* EXPECT _x:20 = 0x000000000000000000000000000A09080706567802 */
