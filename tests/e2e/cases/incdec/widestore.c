/* Words stored through pointers whose value is used: the copy loop over
   ints (from RAM, from a const table, through a pointer that may reach
   either memory), and a stored value used in an expression (a constant,
   a variable, a value read through a pointer). */
int from[] = {5, 300, -7, 0, 9};
const int rom[] = {1000, 2, 0};
int to1[6], to2[4], to3[5];
unsigned char n1, n2, n3;
int x = 0x2211, y1, y2, y3;
unsigned char copy(int *d, const int *s)
{
  int *start = d;
  while ((*d++ = *s++) != 0)
    ;
  return (unsigned char)(d - start);
}
void main(void)
{
  int *d = to1;
  int *s = from;
  while ((*d++ = *s++) != 0)
    ;
  n1 = (unsigned char)(d - to1);
  n2 = copy(to2, rom);
  n3 = copy(to3, from + 1);
  d = &to1[5];
  y1 = (*d = 0x1234) + 1;
  y2 = (*d = x) - 1;
  s = &from[1];
  y3 = (*d = *s) | 1;
}
/* EXPECT _to1:12 = 0x012C00000000FFF9012C0005 */
/* EXPECT _n1:1 = 4 */
/* EXPECT _to2:6 = 0x0000000203E8 */
/* EXPECT _n2:1 = 3 */
/* EXPECT _to3:6 = 0x0000FFF9012C */
/* EXPECT _n3:1 = 3 */
/* EXPECT _y1:2 = 0x1235 */
/* EXPECT _y2:2 = 0x2210 */
/* EXPECT _y3:2 = 0x012D */
