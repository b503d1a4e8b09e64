/* Pointer kind code1 (program memory only: one byte), written by genptrkinds.py: reads, writes,
   steps, differences, compares, NULL tests, casts and widening through one pointer. */
const unsigned char A[6] = {10, 11, 12, 13, 14, 15};
const unsigned char B[6] = {40, 41, 42, 43, 44, 45};
const unsigned char T[3] = {7, 8, 9};
unsigned char R[2];
const unsigned char *p, *r;
const unsigned char *pi = &A[2];
const unsigned char *w;
const unsigned char *wi = &A[3];
const char *m = "hey";
unsigned char k = 1, z = 0, i, j;
unsigned char rd, rinc, rdec, radd, rsub, rdiff, rlt, rge, req, rne, rnul, rnnul;
unsigned char rw, rwt, rwa, rpi, rwi, rac, rav, rbc, rbv, rm;
unsigned int ri, rj;
void main(void) {
  p = &A[1];
  if (k == 2)
    p = &B[1];
  if (z)
    p = 0;
  r = &A[4];
  rd = *p;
  p++;
  rinc = *p;
  p--;
  rdec = *p;
  p += 3;
  radd = *p;
  p -= 2;
  rsub = *p;
  rdiff = r - p;
  rlt = p < r;
  rge = p >= r;
  req = p == &A[2];
  rne = p != r;
  rnul = p == 0;
  rnnul = !p;
  ri = (unsigned int)p;
  rj = (unsigned int)r - (unsigned int)p;
  w = p;
  rw = *w;
  if (k == 3)
    w = T;
  w += 1;
  rwt = *w;
  w = &A[5];
  rwa = *w;
  rpi = *pi;
  rwi = *wi;
  j = 5;
  rac = A[0];
  rav = A[j];
  rm = m[j - 3];
  rbc = B[2];
  rbv = B[j - 1];
  if (k == 3) {
    w = R;
    wi = T;
  }
  if (k == 4)
    wi = R;
}
/* EXPECT _rac = 10 */
/* EXPECT _radd = 14 */
/* EXPECT _rav = 15 */
/* EXPECT _rbc = 42 */
/* EXPECT _rbv = 44 */
/* EXPECT _rd = 11 */
/* EXPECT _rdec = 11 */
/* EXPECT _rdiff = 2 */
/* EXPECT _req = 1 */
/* EXPECT _rge = 0 */
/* EXPECT _rinc = 12 */
/* EXPECT _rj:2 = 2 */
/* EXPECT _rlt = 1 */
/* EXPECT _rm = 121 */
/* EXPECT _rne = 1 */
/* EXPECT _rnnul = 0 */
/* EXPECT _rnul = 0 */
/* EXPECT _rpi = 12 */
/* EXPECT _rsub = 12 */
/* EXPECT _rw = 12 */
/* EXPECT _rwa = 15 */
/* EXPECT _rwi = 13 */
/* EXPECT _rwt = 13 */
