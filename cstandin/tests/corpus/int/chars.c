/* Plain char is unsigned; character constants are int. */
char c = 'A';
char hi = 200;
signed char sc = 'z';
int diff, nl, up, cmp;
int main(void)
{
  diff = 'z' - c;
  nl = '\n' + '\0';
  up = hi + 100;
  c += 2;
  cmp = hi > 127;
  return 0;
}
/* expect: c=67 hi=200 sc=122 diff=57 nl=10 up=300 cmp=1 */
