/* Under one-byte data pointers, initial values of aggregates whose
   pointer element is wider than the address it is given (a member that
   may reach program memory, a table of mixed pointers): each value is
   widened to its element, so the data after it stays in place. */
unsigned char x = 5, y = 6;
const unsigned char k[2] = {70, 80};
struct cell { unsigned char tag; unsigned char *at; unsigned char after; };
struct cell c = {1, &y, 0x5A};
const unsigned char *tab[3] = {&x, &k[1], &y};
unsigned char last = 0x77;
const unsigned char *p;
unsigned char *q;
unsigned char r0, r1, r2, r3, r4, r5, i;
void main(void) {
  p = tab[0];
  r0 = *p;
  i = 1;
  p = tab[i];
  r1 = *p;
  p = tab[2];
  r2 = *p;
  q = c.at;
  *q = 9;
  r3 = y;
  r4 = c.after;
  r5 = last;
}
/* EXPECT _r0:1 = 5 */
/* EXPECT _r1:1 = 80 */
/* EXPECT _r2:1 = 6 */
/* EXPECT _r3:1 = 9 */
/* EXPECT _r4:1 = 90 */
/* EXPECT _r5:1 = 119 */
