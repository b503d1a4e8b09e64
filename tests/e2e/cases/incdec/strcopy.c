/* The string copy loop: a store through one post-incremented pointer of a
   value read through another, tested as a value; from a string in RAM,
   from a constant string, and through a source pointer that may reach
   either memory. */
char from[] = "HELLO";
const char rom[] = "KOR";
char to1[8], to2[8], to3[8], to4[4];
unsigned char n1, n2, n3, n4;
unsigned char copy(char *d, const char *s)
{
  char *start = d;
  while ((*d++ = *s++) != 0)
    ;
  return (unsigned char)(d - start);
}
void main(void)
{
  char *d = to1;
  char *s = from;
  while ((*d++ = *s++) != 0)
    ;
  n1 = (unsigned char)(d - to1);
  n2 = copy(to2, rom);
  n3 = copy(to3, from);
  s = from + 3;
  d = to4;
  while ((*d++ = *s++) != 0)
    n4++;
}
/* EXPECT _to1:6 = 0x004F4C4C4548 */
/* EXPECT _n1:1 = 6 */
/* EXPECT _to2:4 = 0x00524F4B */
/* EXPECT _n2:1 = 4 */
/* EXPECT _n3:1 = 6 */
/* EXPECT _to3:6 = 0x004F4C4C4548 */
/* EXPECT _to4:3 = 0x004F4C */
/* EXPECT _n4:1 = 2 */
