/* Bytes and words converted to the other type of their size (signed <->
   unsigned) are the same bytes: compared and copied as such. */
unsigned char a = 200, b, r1, r2, r3;
signed char s = -3;
unsigned int u = 40000;
int i = -5;
void main(void) {
  if ((signed char)a < 0) r1 = 1;
  if ((unsigned char)s > 100) r2 = 1;
  if (i < (int)u) r3 = 1;
  b = (unsigned char)s;
}
/* EXPECT _r1:1 = 1 */
/* EXPECT _r2:1 = 1 */
/* EXPECT _r3:1 = 0 */
/* EXPECT _b:1 = 253 */
