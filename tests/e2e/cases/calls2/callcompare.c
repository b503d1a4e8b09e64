/* A call in both operands of a compare: the first result must survive
   the second call, in a condition and as a value. */
unsigned char lt, eq, ne, gt;
static unsigned char f(unsigned char k) { return k * 5; }
void main(void) {
  if (f(2) < f(3)) lt = 1;
  eq = f(4) == f(4);
  if (f(6) != f(6)) ne = 1;
  if (f(9) > f(1)) gt = 1;
}
/* EXPECT _lt:1 = 1 */
/* EXPECT _eq:1 = 1 */
/* EXPECT _ne:1 = 0 */
/* EXPECT _gt:1 = 1 */
