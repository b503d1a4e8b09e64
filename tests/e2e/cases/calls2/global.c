/* A call's result combined with a global the callee changes.  C leaves
   open whether the global is read before or after the call, so each
   result is checked against both readings; a value lost across the call
   matches neither. */
unsigned char count = 5;
unsigned char r1, r2, r3;
unsigned char ok2, ok3;
static unsigned char bump(unsigned char k) {
  count += k;
  return k * 10;
}
void main(void) {
  r1 = bump(1) + bump(2);
  r2 = bump(3) + count;
  ok2 = r2 == 38 || r2 == 41;
  r3 = count - bump(2);
  ok3 = r3 == 247 || r3 == 249;
}
/* EXPECT _r1:1 = 30 */
/* EXPECT _ok2:1 = 1 */
/* EXPECT _ok3:1 = 1 */
/* EXPECT _count:1 = 13 */
