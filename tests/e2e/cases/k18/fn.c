/* Word returns, parameters and locals, a loop. */
unsigned int r, n;
unsigned int twice(unsigned int x) { return x + x; }
unsigned char count(void) {
  unsigned char i, s = 0;
  for (i = 0; i < 5; i++) s += i;
  return s;
}
void main(void) {
  r = twice(300);
  n = count();
}
/* EXPECT _r:2 = 600 */
/* EXPECT _n:2 = 10 */
