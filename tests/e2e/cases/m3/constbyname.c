/* Constant objects in program memory read by name: const volatile
   objects, which the front end cannot fold, of one, two, four and eight
   bytes (read through their addresses, as elements of constant tables
   are); their addresses taken as before. */
/* OPTIONS qvgen: --ll=3 */
const volatile unsigned char k = 42;
const volatile unsigned int kw = 0x1234;
const volatile unsigned long kl = 0x89ABCDEFUL;
const volatile long long kq = -0x0123456789ABCDEFLL;
const volatile unsigned char *p;
unsigned char r, rp;
unsigned int rw;
unsigned long rl, rs;
long long rq;
void main(void) {
  r = k;
  rw = kw;
  p = &k;
  rp = *p;
  rl = kl;
  rs = kl + kw;
  rq = kq;
}
/* EXPECT _r:1 = 42 */
/* EXPECT _rw:2 = 4660 */
/* EXPECT _rp:1 = 42 */
/* EXPECT _rl:4 = 0x89ABCDEF */
/* EXPECT _rs:4 = 0x89ABE023 */
/* EXPECT _rq:8 = 0xFEDCBA9876543211 */
