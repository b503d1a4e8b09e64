/* Recursion and mutual recursion through a declaration. */
int fib_result, parity;
int odd(int n);
int even(int n) { return n == 0 ? 1 : odd(n - 1); }
int odd(int n) { return n == 0 ? 0 : even(n - 1); }
int fib(int n)
{
  if (n < 2) return n;
  return fib(n - 1) + fib(n - 2);
}
int main(void)
{
  fib_result = fib(15);
  parity = even(7) * 10 + odd(7);
  return 0;
}
/* host */
/* expect: fib_result=610 parity=1 */
