/* KERNEL chip=K14P4 */
/* A float dot product of four terms and a cubic polynomial by Horner's
   rule, through the floating helpers. */
float x[4] = {1.5, -2.0, 0.25, 3.0}, y[4] = {2.0, 0.5, -4.0, 1.0};
float t = 0.5, dot, poly;
void kernel(void) {
  unsigned char i;
  dot = 0;
  for (i = 0; i < 4; i++)
    dot += x[i] * y[i];
  poly = ((2.0 * t - 3.0) * t + 0.5) * t - 1.0;
}
void main(void) { kernel(); }
