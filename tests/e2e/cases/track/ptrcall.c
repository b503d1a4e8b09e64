/* The selected bank after a call through a pointer: the targets select
   other banks, so the code after the call in the same statement (the
   volatile operand read after the call, the result stored) must select
   its bank again; on K14M4 the arrays fill three banks. */
unsigned char big0[76];
unsigned char big1[76];
unsigned char big2[76];
volatile unsigned char b1;
unsigned char r2, r3, r4;
unsigned char f1(unsigned char v)
{
  big0[3] = v;
  big1[3] = v;
  big2[3] = v;
  return 4;
}
unsigned char f2(unsigned char v)
{
  big2[5] = v;
  big0[5] = v;
  return 9;
}
unsigned char (*fp)(unsigned char);
void main(void)
{
  fp = f1;
  b1 = 1;
  r2 = fp(b1) + b1;
  r3 = b1 + fp(2);
  if (r2 == 5)
    fp = f2;
  r4 = fp(b1) + b1 + big1[3];
}
/* EXPECT _r2:1 = 5 */
/* EXPECT _r3:1 = 5 */
/* EXPECT _r4:1 = 12 */
/* EXPECT _b1:1 = 1 */
