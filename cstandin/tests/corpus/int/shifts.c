/* Shifts: arithmetic for signed, logical for unsigned operands. */
int s = -64, s1, s2;
unsigned u = 0x8001u, u1, u2;
long l = 1, l1;
unsigned char n = 3;
int main(void)
{
  s1 = s >> n;
  s2 = s << 2;
  u1 = u >> n;
  u2 = u << 1;
  l1 = l << (n * 8 + 6);
  return 0;
}
/* expect: s=-64 s1=-8 s2=-256 u=32769 u1=4096 u2=2 l=1 l1=1073741824 n=3 */
