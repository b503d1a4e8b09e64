/* Two-byte pointers stored and read through RAM pointers: a pointer that
   reaches RAM and program memory (two bytes) written into an array of
   such pointers through a pointer to its element, read back through it,
   and a one-byte RAM pointer widened into one through it. */
const unsigned char tab[3] = {7, 8, 9};
unsigned char ram[3] = {1, 2, 3};
const unsigned char *m;
const unsigned char *slot[2];
const unsigned char **pp;
const unsigned char *one;
unsigned char r0, r1, r2, r3, r4, nul;
void main(void) {
  m = tab;
  pp = &slot[0];
  *pp = m;
  r0 = slot[0][1];
  m = ram;
  pp = &slot[1];
  *pp = m;
  r1 = slot[1][2];
  m = 0;
  m = *pp;
  r2 = m[0];
  one = &ram[1];
  *pp = one;
  r3 = *slot[1];
  pp = &slot[0];
  m = *pp;
  r4 = m[2];
  one = 0;
  *pp = one;
  if (slot[0] == 0) nul = 1;
}
/* EXPECT _r0 = 8 */
/* EXPECT _r1 = 3 */
/* EXPECT _r2 = 1 */
/* EXPECT _r3 = 2 */
/* EXPECT _r4 = 9 */
/* EXPECT _nul = 1 */
