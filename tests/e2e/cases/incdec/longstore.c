/* Longs stored through pointers whose value is used: the copy loop from
   RAM and from a const table (through a pointer that may reach either
   memory), and a stored value used in an expression. */
long lfrom[] = {70000L, -1L, 0L};
const long lrom[] = {0x12345678L, 0L};
long lto1[3], lto2[2];
unsigned char n1, n2;
long z1, z2;
unsigned char lcopy(long *d, const long *s)
{
  long *start = d;
  while ((*d++ = *s++) != 0)
    ;
  return (unsigned char)(d - start);
}
void main(void)
{
  long *ld = lto1;
  long *ls = lfrom;
  while ((*ld++ = *ls++) != 0)
    ;
  n1 = (unsigned char)(ld - lto1);
  n2 = lcopy(lto2, lrom) + lcopy(lto2 + 1, lfrom + 2);
  ld = &lto1[2];
  z1 = (*ld = lfrom[0]) ^ 1;
  z2 = (*ld = 0x01020304L) + 1;
}
/* EXPECT _lto1:12 = 0x01020304FFFFFFFF00011170 */
/* EXPECT _n1:1 = 3 */
/* EXPECT _lto2:8 = 0x0000000012345678 */
/* EXPECT _n2:1 = 3 */
/* EXPECT _z1:4 = 0x00011171 */
/* EXPECT _z2:4 = 0x01020305 */
