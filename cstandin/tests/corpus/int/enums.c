/* Enumerations are integers of their range. */
enum colour { RED, GREEN = 5, BLUE };
enum big { LOW = -1, HIGH = 1000 };
enum colour c = BLUE;
enum big g;
int sum;
int main(void)
{
  g = HIGH;
  sum = c + g + GREEN;
  if (c == BLUE) sum++;
  return 0;
}
/* host */
/* expect: c=6 g=1000 sum=1012 */
