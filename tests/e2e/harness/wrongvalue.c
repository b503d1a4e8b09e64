/* The program computes 6 where its expectation says 7, the block of
   r = 7 never runs where the coverage line says all of f's three do, and
   f has no interrupt-level copy i1_f. */
unsigned char a = 3, r;
void f(unsigned char x) { if (x > 5) r = 7; }
void main(void) { r = a + a; f(a); }
/* EXPECT _r = 7 */
/* EXPECT cover:_f = 3/3 */
/* EXPECT label:i1_f */
