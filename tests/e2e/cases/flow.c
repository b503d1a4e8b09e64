/* Control flow through basic blocks: loops with continue and break, a
   label-only block between a jump and its target, a branch to the next
   statement, code after a return, and a condition with an effect. */
unsigned char n = 5, i, r1, r2, r3, r4, r5, k;
unsigned char pick(unsigned char x) {
  if (x > 3)
    return x + 1;
  return 2;
  r5 = 99; /* never reached */
}
unsigned char bump(void) {
  k = k + 1;
  return k;
}
void main(void) {
  r1 = 0;
  for (i = 0; i < n; i++) {
    if (i == 2)
      continue;
    if (i == 4)
      break;
    r1 = r1 + pick(i);
  }
  r2 = 0;
  i = 0;
  while (1) {
    i = i + 1;
    if (i > 6)
      goto out;
    r2 = r2 + i;
  }
out:
  if (n == 5) {
  }
  r3 = 1;
  if (bump() == 1) {
  }
  if (bump() == 7)
    r3 = 2;
  do {
    r4 = r4 + 3;
  } while (r4 < 10);
}
/* EXPECT _r1:1 = 6 */
/* EXPECT _r2:1 = 21 */
/* EXPECT _r3:1 = 1 */
/* EXPECT _r4:1 = 12 */
/* EXPECT _r5:1 = 0 */
/* EXPECT _k:1 = 2 */
/* EXPECT _i:1 = 7 */
