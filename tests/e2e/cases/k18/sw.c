/* Switches on unsigned bytes (split into the zero top byte and the byte). */
unsigned char k = 2, r, q = 7, r2;
void main(void) {
  switch (k) {
  case 1: r = 10; break;
  case 2: r = 20; break;
  case 5: r = 50; break;
  default: r = 99;
  }
  switch (q) {
  case 1: r2 = 10; break;
  default: r2 = 99;
  }
}
/* EXPECT _r:1 = 20 */
/* EXPECT _r2:1 = 99 */
