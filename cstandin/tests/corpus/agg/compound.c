/* Compound literals: automatic ones assigned before their statement, a
   file-level one static. */
struct pt { int x, y; };
int *table = (int[]){7, 8, 9};
int r, q, t;
int get(struct pt p) { return p.x + p.y; }
int main(void)
{
  int *ip;
  r = get((struct pt){3, 4});
  ip = (int[]){5, 6};
  q = ip[1];
  t = table[2];
  return 0;
}
/* expect: r=7 q=6 t=9 */
