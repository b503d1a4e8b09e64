/* Counting loops and selections on a post-operation: the object changes
   on the path that jumps and on the one that falls through, and the test
   sees the old value. */
unsigned char n = 3, runs, sel = 1, picked, after, cnt;
unsigned int w = 2;
unsigned char wruns;
volatile unsigned char v = 2;
unsigned char vruns;
_Bool flag;
unsigned char b1, b2;
void main(void)
{
  unsigned char i = 0;
  while (n--)
    runs++;
  while (w--)
    wruns++;
  while (v--)
    vruns++;
  switch (sel++) {
  case 1:
    picked = 10;
    break;
  case 2:
    picked = 20;
    break;
  default:
    picked = 30;
  }
  after = sel;
  for (i = 0; i++ < 5;)
    cnt++;
  cnt = (unsigned char)(cnt * 16 + i);
  if (flag++)
    b1 = 1;
  b2 = flag;
}
/* EXPECT _n:1 = 255 */
/* EXPECT _runs:1 = 3 */
/* EXPECT _w:2 = 0xFFFF */
/* EXPECT _wruns:1 = 2 */
/* EXPECT _v:1 = 255 */
/* EXPECT _vruns:1 = 2 */
/* EXPECT _picked:1 = 10 */
/* EXPECT _after:1 = 2 */
/* EXPECT _cnt:1 = 0x56 */
/* EXPECT _b1:1 = 0 */
/* EXPECT _b2:1 = 1 */
