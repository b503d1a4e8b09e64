/* A call as the left operand of an operation whose right operand is
   computed first: the right operand's value must survive the call (the
   covers of an operand tried for another goal must not leak into the
   chosen one). */
unsigned char a = 9, b = 4;
unsigned char r1, r2, r3, r4, r5, r6, r7;
unsigned char h(unsigned char x) { return x + 1; }
unsigned char sub(unsigned char p, unsigned char q) { return h(p) - q; }
unsigned char addc(unsigned char p, unsigned char q) { return h(p) + ~q; }
unsigned char addx(unsigned char p, unsigned char q) { return h(p) + (q ^ 3); }
unsigned char addk(unsigned char p, unsigned char q) { return h(p) + (q + 3); }
unsigned char addv(unsigned char p, unsigned char q) { return h(p) + (q + b); }
unsigned char andc(unsigned char p, unsigned char q) { return h(p) & ~q; }
unsigned char rsub(unsigned char p, unsigned char q) { return q - h(p); }
void main(void) {
  r1 = sub(a, b);
  r2 = addc(a, b);
  r3 = addx(a, b);
  r4 = addk(a, b);
  r5 = addv(a, b);
  r6 = andc(a, b);
  r7 = rsub(a, b);
}
/* EXPECT _r1:1 = 6 */
/* EXPECT _r2:1 = 5 */
/* EXPECT _r3:1 = 17 */
/* EXPECT _r4:1 = 17 */
/* EXPECT _r5:1 = 18 */
/* EXPECT _r6:1 = 10 */
/* EXPECT _r7:1 = 250 */
