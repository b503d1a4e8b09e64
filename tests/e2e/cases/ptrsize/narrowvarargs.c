/* Variable arguments walked through a one-byte argument pointer: the list
   starts at the address after the last fixed parameter, converted to the
   list's pointer type, and every pass that measures the code sees the
   pointer at its one-byte width (the first one measured it at two bytes
   while the converted address already had one, and refused the start). */
typedef __builtin_va_list va_list;
int total;
unsigned char lastv;
int sum(unsigned char n, ...)
{
  va_list ap;
  int s = 0;
  __builtin_va_start(ap, n);
  while (n--)
    s += __builtin_va_arg(ap, int);
  __builtin_va_end(ap);
  return s;
}
unsigned char last(unsigned char n, ...)
{
  va_list ap;
  unsigned char v = 0;
  __builtin_va_start(ap, n);
  while (n--)
    v = (unsigned char)__builtin_va_arg(ap, int);
  __builtin_va_end(ap);
  return v;
}
void main(void)
{
  total = sum(3, 100, -7, 0x1000);
  lastv = last(2, 0x155, 0x2AA);
}
/* EXPECT _total:2 = 0x105D */
/* EXPECT _lastv = 0xAA */
