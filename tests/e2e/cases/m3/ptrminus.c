/* A pointer minus an integer: a one-byte data pointer, a code pointer and
   a pointer that reaches RAM and program memory, stepped back by
   constants and by unsigned variables of one and two bytes, then read
   through and stored through. */
unsigned char buf[6] = {1, 2, 3, 4, 5, 6};
const unsigned char tab[5] = {9, 8, 7, 6, 5};
unsigned char *p, *q;
const unsigned char *c, *d, *m;
unsigned char k = 2, r1, r2, r3, r4, r5, r6;
unsigned int kw = 3;
void main(void) {
  p = &buf[5];
  q = p - 1;
  r1 = *q;
  q = p - k;
  r2 = *q + *(p - 5);
  *(p - kw) = 40;
  c = &tab[4];
  d = c - k;
  r3 = *d + *(c - 4);
  r4 = *(c - kw);
  m = k ? &tab[3] : (const unsigned char *)&buf[3];
  r5 = *(m - 2);
  m = &buf[4];
  r6 = *(m - kw) + *(m - 1);
}
/* EXPECT _r1 = 5 */
/* EXPECT _r2 = 5 */
/* EXPECT _buf:3 = 0x280201 */
/* EXPECT _r3 = 16 */
/* EXPECT _r4 = 8 */
/* EXPECT _r5 = 8 */
/* EXPECT _r6 = 6 */
