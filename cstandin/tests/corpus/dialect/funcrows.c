/* Function rows (reentrant, nonreentrant, compiled, inline) on functions
   of byte and word values, and a function-level static qualified near
   (the code generator drops near there, with a warning). */
unsigned char r1, r2, r3;
unsigned int w = 1000, r4;
reentrant unsigned char add(unsigned char x, unsigned char y) { return x + y; }
nonreentrant unsigned char sub(unsigned char x, unsigned char y) { return x - y; }
compiled unsigned int addw(unsigned int x, unsigned int y) { return x + y; }
inline unsigned char twice(unsigned char x) { return x + x; }
unsigned char count(unsigned char x)
{
  static near unsigned char keep;
  keep = keep + x;
  return keep;
}
void main(void)
{
  r1 = add(2, 3);
  r2 = sub(10, 4);
  r4 = addw(w, 24);
  r3 = twice(r1);
  count(2);
  r3 = r3 + count(3);
}
/* OPTIONS qvfront: -QR_,0,reentrant -QJ_,0,nonreentrant -QJ_,0,compiled -QT_,0,inline -QN_,0,near */
/* expect: r1=5 r2=6 r3=15 w=1000 r4=1024 */
