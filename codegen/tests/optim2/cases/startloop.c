/* A loop at the start of main: its first pass reads values the loop sets
   later, so nothing it reads may be taken as known on entry. */
unsigned char a, b, n, i, two = 2;
void main(void) {
  do {
    b = a;
    a = n;
    n = 5;
    i = i + 1;
  } while (i != two);
}
/* EXPECT _b:1 = 0 */
/* EXPECT _a:1 = 5 */
/* EXPECT _n:1 = 5 */
