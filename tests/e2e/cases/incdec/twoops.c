/* Two post-operations in one condition or one statement: both take
   effect, on every path, and the test sees the old values. */
unsigned char i = 3, j = 5, k, x = 3, y, hits, misses, t1, t2;
unsigned char a[] = {1, 2, 3, 9};
unsigned char b[] = {1, 2, 3, 4};
unsigned char *pa, *pb;
unsigned char same, da, db;
void main(void)
{
  if (i++ == j--)
    k = 1;
  else
    k = 2;
  t1 = i;
  t2 = j;
  if (x++ == 3)
    hits++;
  if (x++ == 3)
    hits++;
  else
    misses++;
  y = x;
  pa = a;
  pb = b;
  same = 0;
  while (*pa++ == *pb++)
    same++;
  da = (unsigned char)(pa - a);
  db = (unsigned char)(pb - b);
}
/* EXPECT _k:1 = 2 */
/* EXPECT _t1:1 = 4 */
/* EXPECT _t2:1 = 4 */
/* EXPECT _hits:1 = 1 */
/* EXPECT _misses:1 = 1 */
/* EXPECT _y:1 = 5 */
/* EXPECT _same:1 = 3 */
/* EXPECT _da:1 = 4 */
/* EXPECT _db:1 = 4 */
