/* while, do and for with break and continue. */
int evens, w, d, nested;
int main(void)
{
  int i, j;
  for (i = 0; i < 20; i++) {
    if (i % 2) continue;
    if (i > 12) break;
    evens += i;
  }
  i = 100;
  while (i > 3) {
    i /= 2;
    w++;
  }
  do {
    d += 3;
  } while (d < 10);
  for (i = 0; i < 4; i++)
    for (j = 0; j < 4; j++) {
      if (j == i) break;
      nested++;
    }
  return 0;
}
/* host */
/* expect: evens=42 w=5 d=12 nested=6 */
