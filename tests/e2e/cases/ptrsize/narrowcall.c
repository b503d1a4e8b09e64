/* A one-byte pointer given the two-byte pointer a call returns (a call
   result keeps its declared width): the low byte of the result, read from
   the callee's area after the call; the pointer's targets give the bank. */
unsigned char tab[3] = {1, 2, 3};
unsigned char k = 1, r1, r2;
unsigned char *p;
unsigned char *at(void) { return &tab[2]; }
unsigned char *first(void) { return tab; }
void main(void)
{
  p = at();
  r1 = *p;
  p = first();
  p += k;
  r2 = *p;
}
/* EXPECT _r1 = 3 */
/* EXPECT _r2 = 2 */
