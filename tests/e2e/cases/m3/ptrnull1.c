/* One-byte pointers tested against NULL in branches, both senses and in
   the four forms (== 0, != 0, !p, p): a data pointer into the bank pair
   of its targets and a code pointer into the string table (a constant
   array and a string), each null and pointing at the first and the last
   element of an array. Each test sets one bit of a result byte, so a test
   that decides wrongly shows. */
const unsigned char tab[3] = {7, 8, 9};
unsigned char ram[3] = {1, 2, 3};
unsigned char *p;
const unsigned char *c;
unsigned char nul, nonnul, cnul, cnonnul;
unsigned char step;

void test(void) {
  unsigned char bit = (unsigned char)(1 << step);
  if (p == 0) nul |= bit;
  if (p != 0) nonnul |= bit;
  if (!p) nul |= (unsigned char)(bit << 1);
  if (p) nonnul |= (unsigned char)(bit << 1);
  if (c == 0) cnul |= bit;
  if (c != 0) cnonnul |= bit;
  if (!c) cnul |= (unsigned char)(bit << 1);
  if (c) cnonnul |= (unsigned char)(bit << 1);
  step += 2;
}

void main(void) {
  p = &ram[0];
  c = &tab[0];
  test();                                      /* bits 0, 1 */
  p = 0;
  c = 0;
  test();                                      /* bits 2, 3 */
  p = &ram[2];
  c = &tab[2];
  test();                                      /* bits 4, 5 */
  ram[0] = *p + *c;
  c = (const unsigned char *)"xy";
  test();                                      /* bits 6, 7 */
}
/* EXPECT _nul = 0x0C */
/* EXPECT _nonnul = 0xF3 */
/* EXPECT _cnul = 0x0C */
/* EXPECT _cnonnul = 0xF3 */
/* EXPECT _ram:1 = 12 */
