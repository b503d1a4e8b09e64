/* goto and labels, forward and backward. */
int n, hops;
int main(void)
{
  n = 0;
top:
  n++;
  if (n < 5) goto top;
  goto skip;
  n = 100;
skip:
  hops = n * 2;
  return 0;
}
/* host */
/* expect: n=5 hops=10 */
