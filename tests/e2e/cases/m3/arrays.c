/* Arrays indexed by constants and by byte variables, elements of one and
   two bytes, and arrays in the banks the placement picks. */
unsigned char a[6];
unsigned int w[3];
unsigned char i, r0, r1, r2;
unsigned int s, t;
void main(void) {
  for (i = 0; i < 6; i++)
    a[i] = i + 3;
  r0 = a[0];
  r1 = a[5];
  i = 2;
  r2 = a[i];
  a[i] = 0;
  w[0] = 0x1234;
  w[2] = 0xABCD;
  s = w[2];
  t = w[0];
}
/* EXPECT _r0 = 3 */
/* EXPECT _r1 = 8 */
/* EXPECT _r2 = 5 */
/* EXPECT _a:6 = 0x080706000403 */
/* EXPECT _s:2 = 0xABCD */
/* EXPECT _t:2 = 0x1234 */
/* EXPECT _w:6 = 0xABCD00001234 */
