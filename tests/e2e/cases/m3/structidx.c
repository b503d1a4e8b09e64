/* Members of structure array elements: at constant indexes (bytes and
   words, read and written) and at variable indexes (bytes and words
   read, bytes written), in every element; the neighbours keep their
   values. */
struct pt { unsigned char x, y; unsigned int w; };
struct pt a[3] = {{1, 2, 0x102}, {3, 4, 0x304}, {5, 6, 0x506}};
unsigned char i, r0, r1, sum;
unsigned int rw, wsum;
void main(void) {
  r0 = a[1].x;
  a[2].y = 9;
  rw = a[0].w;
  a[1].w = 0xABCD;
  sum = 0;
  wsum = 0;
  for (i = 0; i < 3; i++) {
    sum += a[i].y;
    wsum += a[i].w;
  }
  i = 1;
  a[i].x = 0x77;
  r1 = a[i].y;
}
/* EXPECT _r0 = 3 */
/* EXPECT _rw:2 = 0x102 */
/* EXPECT _sum = 15 */
/* EXPECT _wsum:2 = 0xB1D5 */
/* EXPECT _r1 = 4 */
/* EXPECT _a:12 = 0x05060905ABCD047701020201 */
