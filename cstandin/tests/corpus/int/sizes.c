/* sizeof of the integer types is folded with the KOR sizes. */
int sc, ss, si, sl, sll, sb, st;
int main(void)
{
  long v;
  sc = sizeof(char);
  ss = sizeof(short);
  si = sizeof(int);
  sl = sizeof(long);
  sll = sizeof(long long);
  sb = sizeof(_Bool);
  st = sizeof v + sizeof(si + 1);
  return 0;
}
/* expect: sc=1 ss=2 si=2 sl=4 sll=8 sb=1 st=6 */
