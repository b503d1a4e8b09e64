/* Two-byte results of calls combined: both bytes of the first result
   must survive the second call, which returns its own result in the same
   place. */
unsigned int diff, mixed;
static unsigned int choose(unsigned int k) { return k * 1000u; }
static unsigned char low(unsigned char k) { return k + 1; }
void main(void) {
  diff = choose(7) - choose(2);
  mixed = choose(3) - low(4);
}
/* EXPECT _diff:2 = 5000 */
/* EXPECT _mixed:2 = 2995 */
