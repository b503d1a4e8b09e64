/* Calls whose two 2-byte arguments are both computed: each argument is
 * built and kept until both are stored in the parameter area. */
unsigned int a = 1000, b = 24, r0, r1, r2;
unsigned int addw(unsigned int p, unsigned int q) { return p + q; }
unsigned int subw(unsigned int p, unsigned int q) { return p - q; }
void main(void) {
  r0 = addw(1000, 24);
  r1 = addw(a + 1, b + 1);
  r2 = subw(a + b, b + b);
}
/* EXPECT _r0:2 = 1024 */
/* EXPECT _r1:2 = 1026 */
/* EXPECT _r2:2 = 976 */
