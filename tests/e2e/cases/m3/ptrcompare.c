/* Pointer compares, null tests, casts to and from integers (the RAM
   address) and pointer stepping over words. */
unsigned char a[6] = {1,2,3,4,5,6};
unsigned int w[3];
unsigned char *p, *q, *n;
unsigned int *wp;
unsigned char eq, ne, lt, isnull, notnull, r;
unsigned int asint, d2, d3;
void main(void) {
  p = &a[1];
  q = &a[4];
  n = 0;
  if (p == q) eq = 1;
  if (p != q) ne = 1;
  if (p < q) lt = 1;
  if (n == 0) isnull = 1;
  if (p) notnull = 1;
  wp = &w[2];
  *wp = 0x1234;
  wp--;
  *wp = 0x5678;
  d2 = *wp;
  wp++;
  d3 = *wp;
  asint = (unsigned int)p - (unsigned int)a;
  p = (unsigned char *)((unsigned int)a + 3);
  r = *p;
}
/* EXPECT _eq = 0 */
/* EXPECT _ne = 1 */
/* EXPECT _lt = 1 */
/* EXPECT _isnull = 1 */
/* EXPECT _notnull = 1 */
/* EXPECT _asint:2 = 1 */
/* EXPECT _r = 4 */
/* EXPECT _w:6 = 0x123456780000 */
/* EXPECT _d2:2 = 0x5678 */
/* EXPECT _d3:2 = 0x1234 */
