/* #pragma switch jumptable: in the optimising cells the switch is written
   as jumptable (cases from 2: the table covers 2 to 255);
   the plain cells ask for simple_byte.
   Every selector 0..255 is sent through the switch; the sums are those
   of the case each value selects (the default 99 outside the cases):
   acc adds each result, wsum adds acc after each value. */
/* EXPECT _acc:2 = 25059 */
/* EXPECT _wsum:2 = 44541 */
unsigned int acc, wsum;

unsigned char pick(unsigned char v) {
#pragma switch jumptable
  switch (v) {
  case 2:
    return 40;
  case 3:
    return 41;
  case 5:
    return 42;
  case 8:
    return 43;
  case 100:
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
