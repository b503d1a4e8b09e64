/* The inline pragma naming functions the program defines (before and
 * after their bodies): they stay ordinary functions, called as any other. */
unsigned char before(unsigned char x);
#pragma inline(before)
unsigned char r1, r2;
unsigned char before(unsigned char x) { return x + 1; }
unsigned char after(unsigned char x) { return x + x; }
#pragma inline(after)
void main(void) {
  r1 = before(4);
  r2 = after(r1);
}
/* EXPECT _r1:1 = 5 */
/* EXPECT _r2:1 = 10 */
