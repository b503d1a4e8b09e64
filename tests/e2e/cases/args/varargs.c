/* Variable arguments: the callee walks the arguments its callers placed
   after its fixed parameters in its parameter area; byte values arrive
   promoted to int, long ones as 4 bytes; a variadic function passes the
   values it walks on to another one and hands its list to a function
   taking a va_list. */
typedef __builtin_va_list va_list;
#define va_start(ap, n) __builtin_va_start(ap, n)
#define va_arg(ap, T) __builtin_va_arg(ap, T)
#define va_end(ap) __builtin_va_end(ap)

int r1, r2, r3, r6, r7;
long r4;
unsigned char c = 200, r5;
int sum(int n, ...)
{
  va_list ap;
  int s = 0, k = 7;
  va_start(ap, n);
  while (n--)
    s += va_arg(ap, int);
  va_end(ap);
  return s + k - 7;
}
long mixed(unsigned char n, ...)
{
  va_list ap;
  long t, l;
  va_start(ap, n);
  t = va_arg(ap, int);
  l = va_arg(ap, long);
  t += l;
  t -= va_arg(ap, int);
  va_end(ap);
  return t + n;
}
unsigned char last(unsigned char n, ...)
{
  va_list ap;
  unsigned char v = 0;
  va_start(ap, n);
  while (n--)
    v = (unsigned char)va_arg(ap, int);
  va_end(ap);
  return v;
}
int vsum(int n, va_list ap)
{
  int s = 0;
  while (n--)
    s += va_arg(ap, int);
  return s;
}
int twice(int n, ...)
{
  va_list ap;
  int a, b;
  va_start(ap, n);
  a = va_arg(ap, int);
  b = va_arg(ap, int);
  va_end(ap);
  return sum(3, a, b, n) * 2;
}
int passon(int n, ...)
{
  va_list ap;
  int s;
  va_start(ap, n);
  s = vsum(n, ap);
  va_end(ap);
  return s;
}
void main(void)
{
  r1 = sum(3, 10, -20, 300);
  r2 = sum(0);
  r3 = sum(1, 1234);
  r4 = mixed(5, c, 100000L, -7);
  r5 = last(4, 1, 2, 3, c);
  r6 = twice(100, 20, 3);
  r7 = passon(3, 1000, 200, 30);
}
/* EXPECT _r1:2 = 290 */
/* EXPECT _r2:2 = 0 */
/* EXPECT _r3:2 = 1234 */
/* EXPECT _r4:4 = 100212 */
/* EXPECT _r5:1 = 200 */
/* EXPECT _r6:2 = 246 */
/* EXPECT _r7:2 = 1230 */
