/* Compound products, quotients and remainders of a target whose address
   has an effect: *p(i) *= 5, a[f()] /= 3 and a[g()] %= 7 call the
   functions once each; through a plain pointer the target is read and
   written once. */
int tab[4] = {10, 20, 30, 40};
unsigned int ut[3] = {1000, 2000, 3000};
unsigned char calls, fcalls, gcalls;
unsigned int *up;
int *p(unsigned char i) {
  calls++;
  return &tab[i];
}
unsigned char f(void) {
  fcalls++;
  return 2;
}
unsigned char g(void) {
  gcalls++;
  return 1;
}
void main(void) {
  *p(1) *= 5;
  *p(3) /= 3;
  ut[f()] /= 3;
  ut[g()] %= 7;
  up = &ut[0];
  *up *= 3;
  *up++ *= 2;
  *up %= 300;
}
/* EXPECT _tab:8 = 0x000D001E0064000A */
/* EXPECT _ut:6 = 0x03E800051770 */
/* EXPECT _calls = 2 */
/* EXPECT _fcalls = 1 */
/* EXPECT _gcalls = 1 */
