/* Static functions and function-level statics of the same name. */
int a_calls, b_calls;
static int step(void)
{
  static int n;
  return ++n;
}
static int other(void)
{
  static int n = 100;
  n -= 10;
  return n;
}
int main(void)
{
  int i;
  for (i = 0; i < 4; i++) a_calls = step();
  b_calls = other();
  b_calls = other() + b_calls;
  return 0;
}
/* host */
/* expect: a_calls=4 b_calls=170 */
