/* Compares of one- and two-byte values deciding stores. */
unsigned char a = 5, b = 9, lt, eq, ne;
unsigned int w = 300, v = 299, gt;
void main(void) {
  lt = 1;
  if (a < b) lt = 2;
  eq = 1;
  if (a == b) eq = 2;
  ne = 1;
  if (a != b) ne = 3;
  gt = 1;
  if (w > v) gt = 0x1234;
}
/* EXPECT _lt:1 = 2 */
/* EXPECT _eq:1 = 1 */
/* EXPECT _ne:1 = 3 */
/* EXPECT _gt:2 = 0x1234 */
