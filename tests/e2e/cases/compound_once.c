/* x /= y and x %= y whose arithmetic type is wider than x: an x with
   effects is evaluated once (f is called once, i steps once). */
unsigned char a[3] = {30, 60, 90};
unsigned char nf, i, r0, r1, r2;
unsigned char f(void) {
  nf++;
  return 1;
}
void main(void) {
  a[f()] /= 3;
  i = 0;
  a[i++] %= 7;
  r0 = a[0];
  r1 = a[1];
  r2 = a[2];
}
/* EXPECT _nf:1 = 1 */
/* EXPECT _i:1 = 1 */
/* EXPECT _r0:1 = 2 */
/* EXPECT _r1:1 = 20 */
/* EXPECT _r2:1 = 90 */
