/* Signed and unsigned word compares of two objects and with constants;
   byte compares of two objects. */
int w = -300, v = 299, x = 5;
unsigned int p = 40000, q = 300;
unsigned char r1, r2, r3, r4, r5, r6, r7, e1, e2;
void main(void) {
  if (w < v) r1 = 1;
  if (v < w) r2 = 1;
  if (x >= w) r3 = 1;
  if (p >= q) r4 = 1;
  if (p != q) r5 = 1;
  if (w == -300) r6 = 1;
  if (q == 300) r7 = 1;
  if (v == w) e1 = 1;
  if (e1 < r7) e2 = 1;
}
/* EXPECT _r1:1 = 1 */
/* EXPECT _r2:1 = 0 */
/* EXPECT _r3:1 = 1 */
/* EXPECT _r4:1 = 1 */
/* EXPECT _r5:1 = 1 */
/* EXPECT _r6:1 = 1 */
/* EXPECT _r7:1 = 1 */
/* EXPECT _e1:1 = 0 */
/* EXPECT _e2:1 = 1 */
