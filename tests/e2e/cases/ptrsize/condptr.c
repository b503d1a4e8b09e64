/* Pointer values chosen by a conditional: the alternatives' targets meet
   in one record, which each rebuild of the trees finds again (the
   pointer graph settles). One pointer may reach program memory or RAM,
   the other two RAM objects; both alternatives are taken. */
const unsigned char tab[2] = {3, 4};
unsigned char g = 7, h = 8;
const unsigned char *q;
unsigned char *w;
unsigned char i, r0, r1, r2, r3;
void main(void) {
  i = 1;
  q = i ? &tab[1] : &g;
  r0 = *q;
  w = i ? &h : &g;
  r1 = *w;
  i = 0;
  q = i ? &tab[1] : &g;
  r2 = *q;
  w = i ? &h : &g;
  *w = 9;
  r3 = g;
}
/* EXPECT _r0:1 = 4 */
/* EXPECT _r1:1 = 8 */
/* EXPECT _r2:1 = 7 */
/* EXPECT _r3:1 = 9 */
