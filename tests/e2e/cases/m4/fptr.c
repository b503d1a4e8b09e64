/* Calls through function pointers without arguments: a pointer is one
   byte, the offset of the function's entry in the function-pointer table
   from fpbase. Pointers assigned, copied and compared with null; calls
   of functions without arguments or a returned value, in a loop. */
unsigned char calls, nonnull, isnull, i;
void (*fv)(void);
void (*fz)(void), (*fc)(void);

void count(void) { calls = calls + 1; }
void count3(void) { calls = calls + 3; }

void main(void) {
  fv = count;
  fv();
  fv();
  fc = count3;
  for (i = 0; i < 2; i++) {
    fv = fc;
    fv();
  }
  if (fv != 0)
    nonnull = 1;
  fz = 0;
  if (fz == 0)
    isnull = 1;
}
/* EXPECT _calls:1 = 8 */
/* EXPECT _nonnull:1 = 1 */
/* EXPECT _isnull:1 = 1 */
