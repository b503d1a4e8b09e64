/* Calls nested as deep as the 8 levels of the hardware stack: main ->
   f1 -> ... -> f7, and f7's product through the run-time multiply; f1
   also reads a constant table, whose routine takes its level beside the
   call of f2, not below it.  The run never overflows the stack. */
unsigned char r, m = 3;
const unsigned char tab[] = {5, 6, 7};
unsigned char f7(unsigned char x) { return x * m + 1; }
unsigned char f6(unsigned char x) { return f7(x) + 1; }
unsigned char f5(unsigned char x) { return f6(x) + 1; }
unsigned char f4(unsigned char x) { return f5(x) + 1; }
unsigned char f3(unsigned char x) { return f4(x) + 1; }
unsigned char f2(unsigned char x) { return f3(x) + 1; }
unsigned char f1(unsigned char x) { return tab[x] + f2(x) + 1; }
void main(void) { r = f1(2); }
/* EXPECT _r:1 = 20 */
