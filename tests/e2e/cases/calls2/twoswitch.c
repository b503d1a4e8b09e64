/* Two calls of a function that selects its result by a switch, added:
   the first result must survive the second call. */
unsigned char pick;
static unsigned char choose(unsigned char k) {
  switch (k) {
  case 1: return 11;
  case 2: return 20;
  case 7: return 70;
  default: return 1;
  }
}
void main(void) { pick = choose(2) + choose(7); }
/* EXPECT _pick:1 = 90 */
