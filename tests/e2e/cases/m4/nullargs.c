/* A call with arguments through a pointer that can only be null stores no
   argument (no function's parameter area exists to take it) and stops the
   program in the function-pointer table: what follows never runs. The
   pointer register still points at guard when the call is reached, so a
   stray store through it would change guard. */
void (*fv)(unsigned char, unsigned int);
unsigned char before, after, guard;
unsigned char *volatile gp;
void main(void) {
  gp = &guard;
  *gp = 9;
  before = 1;
  fv = 0;
  fv(3, 0x1234);
  after = 1;
}
/* EXPECT _before:1 = 1 */
/* EXPECT _guard:1 = 9 */
/* EXPECT _after:1 = 0 */
/* EXPECT pc:fptable */
