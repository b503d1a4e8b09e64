/* Absolute objects in a bank and in the access RAM. */
unsigned char x @ 0x120;
unsigned char y @ 0x130;
unsigned char z @ 0x20;
unsigned char r;
void main(void) {
  x = 5;
  y = 7;
  z = 9;
  r = x + y + z;
}
/* EXPECT _r:1 = 21 */
/* EXPECT _x:1 = 5 */
/* EXPECT _z:1 = 9 */
