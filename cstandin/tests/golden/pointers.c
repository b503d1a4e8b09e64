/* Struct, string and function pointers; get turns null into -1, and main reads a through b.nx. */
struct n { int v; struct n *nx; };
const char *names[] = { "a", "bc", 0 };
int (*tab[2])(int);
int get(const struct n *p) { return p ? p->v : -1; }
int main(void) {
  struct n a = { 3, 0 }, b;
  const char *q = names[1];
  b = a;
  b.nx = &a;
  if (!q) return 0;
  return get(b.nx) + *q + (int)sizeof a + (q == names[0]);
}
