/* Pointer differences: element counts between pointers into byte, word
   and 3-byte structure arrays, positive and negative, and a pointer
   moved back by a difference. */
struct s3 { unsigned char a, b, c; };
struct s3 arr[4];
unsigned char a[10];
unsigned int w[5];
unsigned char *p, *q;
unsigned int *wp, *wq;
struct s3 *sp, *sq;
int d1, d2, d3, d4, d5;
unsigned char r;
void main(void) {
  p = &a[7];
  q = &a[2];
  d1 = p - q;
  d3 = q - p;
  wp = &w[4];
  wq = &w[1];
  d2 = wp - wq;
  sp = &arr[3];
  sq = &arr[1];
  d4 = sp - sq;
  d5 = sq - sp;
  a[5] = 99;
  p -= d1 - 3;
  r = *p;
}
/* EXPECT _d1:2 = 5 */
/* EXPECT _d3:2 = 0xFFFB */
/* EXPECT _d2:2 = 3 */
/* EXPECT _d4:2 = 2 */
/* EXPECT _d5:2 = 0xFFFE */
/* EXPECT _r = 99 */
