/* Parameters arriving in W: read at once, read only in a later block, and
   overwritten before any read (its incoming value is never stored). */
unsigned char a = 9, r1, r2, r3, r4;
unsigned char first(unsigned char x) { return x + 1; }
unsigned char later(unsigned char x) {
  if (a == 9)
    r4 = 1;
  return x + 2;
}
unsigned char dead(unsigned char x) {
  x = 5;
  return x + 3;
}
void main(void) {
  r1 = first(a);
  r2 = later(a);
  r3 = dead(a);
}
/* EXPECT _r1:1 = 10 */
/* EXPECT _r2:1 = 11 */
/* EXPECT _r3:1 = 8 */
/* EXPECT _r4:1 = 1 */
