/* String literals and char arrays, walked by pointer. */
char s[] = "ab";
const char *msg = "hello";
int len, r1, r2;
int length(const char *p)
{
  const char *q = p;
  while (*q)
    q++;
  return q - p;
}
int main(void)
{
  char loc[4] = "xy";
  len = length(msg);
  r1 = s[1] + s[2];
  r2 = loc[0] + loc[3];
  return 0;
}
/* expect: len=5 r1=98 r2=120 */
