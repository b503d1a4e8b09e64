/* Objects without initial values start at zero (cleared at start-up). */
unsigned char z, r;
unsigned int zw, rw;
void main(void) {
  r = z + 1;
  rw = zw + 2;
}
/* EXPECT _r:1 = 1 */
/* EXPECT _rw:2 = 2 */
