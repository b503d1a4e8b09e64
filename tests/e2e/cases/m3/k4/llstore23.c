/* Eight-byte integers (long long under --ll=1) stored through pointers
   whose value is used, into banks 2 and 3: the copy loop from RAM and
   from a const table (a source pointer that may reach either memory)
   into objects of banks 1, 2 and 3 (a two-byte destination pointer, IRP
   set and cleared), and stored values used in expressions through a
   one-byte pointer into bank 2 and a two-byte one into banks 1 and 3. */
/* OPTIONS qvgen: --ll=1 */
unsigned long long g[3] @ 0x120;
unsigned long long h[3] @ 0x1A0;
unsigned long long b1[2] @ 0xA0;
unsigned long long from[] = {0x0102030405060708ULL, 0xF0E0D0C0B0A09080ULL, 0};
const unsigned long long rom[] = {0x8000000000000001ULL, 0};
unsigned long long *pg; /* bank 2 only: one byte */
unsigned long long *pw; /* banks 1 and 3: two bytes */
unsigned long long r0, r1, r2, r3;
unsigned char n1, n2, n3, sel = 1;
unsigned char copy(unsigned long long *dst, const unsigned long long *src)
{
  unsigned char n = 1;
  while ((*dst++ = *src++) != 0)
    n++;
  return n;
}
void main(void)
{
  n1 = copy(h, from);
  n2 = copy(g + 1, rom);
  n3 = copy(b1, rom);
  pg = &g[0];
  r0 = (*pg = 0x1122334455667788ULL) + 1;
  r1 = (pg[2] = from[1]) ^ 0xFF;
  pw = &b1[1];
  if (sel == 2)
    pw = &h[1];
  r2 = (*pw = *pg) - 8;
  pw = &h[2];
  if (sel == 2)
    pw = b1;
  r3 = (*pw = 0x5555AAAA5555AAAAULL) + (*pg = h[0]);
}
/* EXPECT _n1:1 = 3 */
/* EXPECT _n2:1 = 2 */
/* EXPECT _n3:1 = 2 */
/* EXPECT _g:24 = 0xF0E0D0C0B0A0908080000000000000010102030405060708 */
/* EXPECT _h:24 = 0x5555AAAA5555AAAAF0E0D0C0B0A090800102030405060708 */
/* EXPECT _b1:16 = 0x11223344556677888000000000000001 */
/* EXPECT _r0:8 = 0x1122334455667789 */
/* EXPECT _r1:8 = 0xF0E0D0C0B0A0907F */
/* EXPECT _r2:8 = 0x1122334455667780 */
/* EXPECT _r3:8 = 0x5657ADAE5A5BB1B2 */
