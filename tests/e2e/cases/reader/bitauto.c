/* Bit autos: each lives in its function's bit-addressed frame. A bit
   auto keeps its value across a call of a function with a bit auto of
   its own (the two frames must not overlap), takes the low bit of what
   it is given, and is read as 0 or 1. */
unsigned char r1, r2, r3, r4, r5, r6;
unsigned char low(unsigned char y)
{
  bit b;
  b = y;
  return b;
}
unsigned char both(unsigned char x, unsigned char y)
{
  bit a;
  bit b;
  a = x;
  b = low(y);
  if (a && b)
    return 3;
  if (a)
    return 2;
  if (b)
    return 1;
  return 0;
}
unsigned char count(unsigned char n)
{
  bit odd;
  unsigned char k;
  odd = 0;
  for (k = 0; k < n; k++)
    odd = !odd;
  return odd + odd;
}
void main(void)
{
  r1 = both(6, 7);
  r2 = both(7, 6);
  r3 = both(9, 3);
  r4 = both(4, 2);
  r5 = count(5);
  r6 = count(4) + low(0x81);
}
/* EXPECT _r1:1 = 1 */
/* EXPECT _r2:1 = 2 */
/* EXPECT _r3:1 = 3 */
/* EXPECT _r4:1 = 0 */
/* EXPECT _r5:1 = 2 */
/* EXPECT _r6:1 = 1 */
