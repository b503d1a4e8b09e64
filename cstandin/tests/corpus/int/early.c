/* Returns in loops and branches; void functions returning early. */
int found, count;
int search(int limit)
{
  int i;
  for (i = 1; i < limit; i++) {
    if (i * i > 50) return i;
  }
  return -1;
}
void tally(int n)
{
  if (n < 0) return;
  while (n) {
    count++;
    if (count > 5) return;
    n--;
  }
}
int main(void)
{
  found = search(100) * 10 + search(3);
  tally(-4);
  tally(3);
  tally(10);
  return 0;
}
/* host */
/* expect: found=79 count=6 */
