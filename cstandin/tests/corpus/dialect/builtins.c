/* The built-ins: _nop, the delays and the software breakpoint between
   statements, __builtin_memcpy, and a variadic function walking its
   arguments with clang's __builtin_va_* forms. */
unsigned char src[3] = {7, 8, 9}, buf[3];
unsigned char b0, b2;
int total;
long wide;
int sum(int n, ...)
{
  __builtin_va_list ap;
  int s = 0;
  __builtin_va_start(ap, n);
  while (n--)
    s += __builtin_va_arg(ap, int);
  __builtin_va_end(ap);
  return s;
}
long last(int n, ...)
{
  __builtin_va_list ap, copy;
  long v = 0;
  __builtin_va_start(ap, n);
  __builtin_va_copy(copy, ap);
  while (n--)
    v = __builtin_va_arg(copy, long);
  __builtin_va_end(ap);
  return v;
}
int main(void)
{
  _nop();
  _delay(10);
  _delaywdt(4);
  _delay3(2);
  __builtin_memcpy(buf, src, 3);
  b0 = buf[0];
  b2 = buf[2];
  __builtin_software_breakpoint();
  total = sum(3, 10, -20, 300);
  wide = last(2, 5L, 70000L);
  return 0;
}
/* expect: b0=7 b2=9 total=290 wide=70000 */
