/* Formatted-I/O features: the calls of a printf_check function record
   what their formats use; this printf of the program's own counts its %d
   conversions and adds their arguments. */
int printf(const char *fmt, ...);
#pragma printf_check(printf)
int seen, total, n;
int printf(const char *fmt, ...)
{
  __builtin_va_list ap;
  __builtin_va_start(ap, fmt);
  for (; *fmt; fmt++)
    if (fmt[0] == '%' && fmt[1] == 'd') {
      seen++;
      total += __builtin_va_arg(ap, int);
    }
  __builtin_va_end(ap);
  return seen;
}
int main(void)
{
  printf("%d and %d\n", 4, 5);
  n = printf("%d%%", 10);
  return 0;
}
/* expect: seen=3 total=19 n=3 */
