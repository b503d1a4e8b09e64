/* Pointers given by initialisers of aggregates take part in the pointer
   graph: a table of pointers to RAM and program memory, and a structure
   whose pointer member is initialised; values read through pointers
   taken from them. */
unsigned char x = 5, y = 6;
const unsigned char k[2] = {70, 80};
struct cell { unsigned char tag; unsigned char *at; };
struct cell c = {1, &y};
const unsigned char *tab[3] = {&x, &k[1], &y};
const unsigned char *p;
unsigned char *q;
unsigned char r0, r1, r2, r3, i;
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
}
/* EXPECT _r0:1 = 5 */
/* EXPECT _r1:1 = 80 */
/* EXPECT _r2:1 = 6 */
/* EXPECT _r3:1 = 9 */
