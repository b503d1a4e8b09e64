/* Eight-byte integers (long long under --ll=1) stored through a pointer
   whose value is used: assigned on, and used in expressions; the value
   stored is a constant, a variable, and a value read through a pointer.
   (The copy loop over them runs in m3/k4/llstore23.c: its temporaries do
   not fit the one-bank chip beside these objects.) */
/* OPTIONS qvgen: --ll=1 */
unsigned long long q[2], a, b;
unsigned long long v = 0x0102030405060708ULL;
unsigned long long *qp, *rp;
long long s, *sp;
signed char neg;
void main(void)
{
  qp = &q[1];
  a = (*qp = 0x1122334455667788ULL);
  qp = &q[0];
  b = (*qp = v) + 0xFF;
  rp = &q[1];
  a += (*qp = *rp);
  sp = &s;
  neg = (*sp = -5) < 0;
}
/* EXPECT _q:16 = 0x11223344556677881122334455667788 */
/* EXPECT _a:8 = 0x22446688AACCEF10 */
/* EXPECT _b:8 = 0x0102030405060807 */
/* EXPECT _s:8 = 0xFFFFFFFFFFFFFFFB */
/* EXPECT _neg:1 = 1 */
