/* Constants taken from words in place (pointers stepped back compile to
   the same form): borrows across the byte boundary, and a high byte of
   0xFF in the constant. */
unsigned int a = 0x0100, b = 0x0000, c = 0x1234, d = 0xFF00, e = 0x8000;
void main(void) {
  a -= 1;
  b -= 1;
  c -= 0x0235;
  d -= 0xFF01;
  e -= 0xFFFF;
}
/* EXPECT _a:2 = 0x00FF */
/* EXPECT _b:2 = 0xFFFF */
/* EXPECT _c:2 = 0x0FFF */
/* EXPECT _d:2 = 0xFFFF */
/* EXPECT _e:2 = 0x8001 */
