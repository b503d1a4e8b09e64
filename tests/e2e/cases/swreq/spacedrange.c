/* #pragma switch spacedrange: in the optimising cells the switch is written
   as spacedrange (cases 0 to 9 with gaps padded);
   the plain cells ask for simple_byte.
   Every selector 0..255 is sent through the switch; the sums are those
   of the case each value selects (the default 99 outside the cases):
   acc adds each result, wsum adds acc after each value. */
/* EXPECT _acc:2 = 25059 */
/* EXPECT _wsum:2 = 39190 */
unsigned int acc, wsum;

unsigned char pick(unsigned char v) {
#pragma switch spacedrange
  switch (v) {
  case 0:
    return 40;
  case 2:
    return 41;
  case 3:
    return 42;
  case 7:
    return 43;
  case 9:
    return 44;
  default:
    return 99;
  }
}

void main(void) {
  unsigned char v = 0;
  unsigned int r;
  do {
    r = pick(v);
    acc = acc + r;
    wsum = wsum + acc;
    v++;
  } while (v != 0);
}
