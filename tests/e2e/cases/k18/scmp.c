/* Signed byte compares with objects and constants; word compares with
   constants. */
signed char a = -3, b = 4;
int w = -300;
unsigned int u = 1000;
unsigned char r1, r3, r4, r5, r6;
void main(void) {
  if (a < b) r1 = 1;
  if (u >= 1000) r3 = 1;
  if (w < -299) r4 = 1;
  if (u != 999) r5 = 1;
  if (a == -3) r6 = 1;
}
/* EXPECT _r1:1 = 1 */
/* EXPECT _r3:1 = 1 */
/* EXPECT _r4:1 = 1 */
/* EXPECT _r5:1 = 1 */
/* EXPECT _r6:1 = 1 */
