/* Two-byte results of functions without parameters, used as a value, a
   pointer, an argument, and a call among another call's arguments whose
   callee is the outer one. */
unsigned int w, w2, w3, w4;
unsigned char c = 7, d = 9, r;
unsigned char tab[3] = {1, 2, 3};
unsigned char *p;
unsigned int f0(void) { return 0x1234u + c; }
unsigned char *e(void) { return &tab[2]; }
unsigned int f1(unsigned int x) { return x + 1; }
unsigned int f2(unsigned int a, unsigned int b) { return a + b + b; }
void main(void)
{
  w = f0();
  p = e();
  r = *p;
  w2 = f1(f0());
  w3 = f2(c, f2(d, c));
  w4 = f2(f0(), f1(w));
}
/* EXPECT _w:2 = 0x123b */
/* EXPECT _r:1 = 3 */
/* EXPECT _w2:2 = 0x123c */
/* EXPECT _w3:2 = 53 */
/* EXPECT _w4:2 = 0x36b3 */
