/* A pointer that only ever holds null is one byte; cast
   to an integer it widens to 0 in every byte (712 before), and the member
   of an array behind a one-byte structure pointer is reached at a
   computed index. */
struct P { unsigned char a; int b; unsigned char d[3]; };
struct P full = {1, 2, {4, 5, 6}};
struct P *pp = &full;
int *pnull = 0;
unsigned int rnull = 7;
unsigned long rl = 9;
unsigned char r, k = 2;
void main(void) {
  rnull = (unsigned int)pnull;
  rl = (unsigned long)pnull;
  r = pp->d[k];
  pp->d[k - 1] = r + 3;
}
/* EXPECT _rnull:2 = 0 */
/* EXPECT _rl:4 = 0 */
/* EXPECT _r = 6 */
/* EXPECT _full:6 = 0x060904000201 */
