/* main reads x before it assigns it: x must still be cleared by the
   start-up code, also when RAM holds 0xA5 at reset. */
unsigned char x, y, z;
void main(void) {
  y = x;
  x = 5;
  z = x;
}
/* EXPECT _y:1 = 0 */
/* EXPECT _x:1 = 5 */
/* EXPECT _z:1 = 5 */
