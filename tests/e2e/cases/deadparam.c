/* Parameters arriving in W whose incoming value no path reads: set on
   both arms of a branch, set beside a parameter in memory, and set from
   a call that W carries the argument of.  None is stored at entry, and
   nothing takes W for the parameter afterwards. */
unsigned char a = 9, b = 2, r1, r2, r3, r4;
unsigned char arms(unsigned char x) {
  if (a == 9)
    x = 4;
  else
    x = 6;
  return x + 1;
}
unsigned char two(unsigned char x, unsigned char y) {
  x = y + a;
  return x + y;
}
unsigned char callfirst(unsigned char x) {
  x = arms(a);
  return x + 2;
}
void main(void) {
  r1 = arms(a);
  r2 = two(a, b);
  r3 = callfirst(b);
  r4 = arms(b);
}
/* EXPECT _r1:1 = 5 */
/* EXPECT _r2:1 = 13 */
/* EXPECT _r3:1 = 7 */
/* EXPECT _r4:1 = 5 */
