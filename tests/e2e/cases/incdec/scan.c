/* A post-increment in a loop condition takes effect on both paths: after
   the scan the pointer stands one past the terminating zero, whether the
   pointer is a global, an auto or a parameter. */
char src[] = "ABCDE";
char *gs;
unsigned char n1, n2, n3, n4, last;
unsigned char scanlen(char *p)
{
  char *q = p;
  while (*p++ != 0)
    ;
  return (unsigned char)(p - q);
}
void main(void)
{
  char *s = src;
  while (*s++ != 0)
    ;
  n1 = (unsigned char)(s - src);
  gs = src;
  while (*gs++)
    ;
  n2 = (unsigned char)(gs - src);
  n3 = scanlen(src);
  s = src;
  do
    last = *s;
  while (*s++ != 'C');
  n4 = (unsigned char)(s - src);
}
/* EXPECT _n1:1 = 6 */
/* EXPECT _n2:1 = 6 */
/* EXPECT _n3:1 = 6 */
/* EXPECT _n4:1 = 3 */
/* EXPECT _last:1 = 67 */
