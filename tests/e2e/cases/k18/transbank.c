/* A word whose bytes lie in two banks (0xFF and 0x100) is read and written
   a byte at a time; its value taken into a temporary of the access RAM is
   read there whatever bank is selected. */
unsigned int w @ 0xFF;
unsigned int v, r;
unsigned char b @ 0x180;
void main(void) {
  v = 0x1234;
  w = v;
  b = 5;
  r = w + 1;
}
/* EXPECT _r:2 = 4661 */
/* EXPECT _b:1 = 5 */
