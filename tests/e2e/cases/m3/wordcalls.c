/* OPTIONS qvgen: --ll=3 */
/* Two-byte call results combined with another call's result in one
   expression: the first result is copied out of the callee's parameter
   area before the second call, which may use the same area (the same
   function, or one whose frame shares that memory). */
static unsigned int choose(unsigned int k) { return k * 1000u; }
static unsigned int other(unsigned int k) { return k + 3u; }
static int neg(int k) { return -k; }
static unsigned long big(unsigned long k) { return k * 65537ul; }
static long long huge(long long k) { return k << 40; }
unsigned int sum, same, mask, three;
int diff;
unsigned char less, more, eq;
unsigned long lsum;
long long hdiff;
void main(void) {
  sum = choose(3) + choose(4);
  same = choose(5) + other(6);
  mask = choose(60) & other(0x3F00);
  diff = neg(40) - neg(300);
  three = choose(1) + choose(2) + other(3);
  less = choose(5) < choose(6);
  more = choose(7) > other(8);
  eq = other(997) == choose(1);
  lsum = big(3) + big(0x10000);
  hdiff = huge(5) - huge(7);
}
/* EXPECT _sum:2 = 7000 */
/* EXPECT _same:2 = 5009 */
/* EXPECT _mask:2 = 0x2A00 */
/* EXPECT _diff:2 = 260 */
/* EXPECT _three:2 = 3006 */
/* EXPECT _less = 1 */
/* EXPECT _more = 1 */
/* EXPECT _eq = 1 */
/* EXPECT _lsum:4 = 0x00040003 */
/* EXPECT _hdiff:8 = -2199023255552 */
