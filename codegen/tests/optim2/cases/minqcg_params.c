/* OPTIONS qvgen: --minqcg=all */
/* In the minimal mode a first byte parameter arrives in W only when the
   function reads it: one read at once, one read after a loop, one never
   read, one beside a second parameter in memory, and one handed on. */
unsigned char k = 4, r1, r2, r3, r4, r5;
unsigned char inc(unsigned char x) { return x + 1; }
unsigned char after(unsigned char x) {
  unsigned char i = 0;
  while (i < 3) i = i + 1;
  return x + i;
}
unsigned char unused(unsigned char x) { return 42; }
unsigned char pair(unsigned char x, unsigned char y) { return x - y; }
unsigned char relay(unsigned char x) { return inc(x) + x; }
void main(void) {
  r1 = inc(k);
  r2 = after(k);
  r3 = unused(k);
  r4 = pair(k, 1);
  r5 = relay(k);
}
/* EXPECT _r1:1 = 5 */
/* EXPECT _r2:1 = 7 */
/* EXPECT _r3:1 = 42 */
/* EXPECT _r4:1 = 3 */
/* EXPECT _r5:1 = 9 */
