/* Starting from zero, the loop breaks at 3, before its limit. */
int n;
void f(void)
{
  while (n < 10) {
    if (n == 3) break;
    n++;
    continue;
  }
}
