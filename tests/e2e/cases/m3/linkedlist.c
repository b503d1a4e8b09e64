/* A linked list of structures in an array, built by a function taking a
   pointer to the node, and walked through the nodes' pointer members
   (one-byte pointers, the members two bytes in the layout); an array of
   pointers to bytes; an array of structures holding an int array and a
   string, summed by a variable index. */
struct node { unsigned char val; struct node *next; };
struct node pool[4];
struct node *head;
unsigned char sum, cnt, maxv;
const unsigned char primes[] = {2, 3, 5, 7, 11, 13};
unsigned char *pp[2];
unsigned char x1 = 3, x2 = 4;
struct rec { unsigned char id; int v[2]; char name[4]; };
struct rec recs[2] = {{1, {10, -20}, "ab"}, {2, {30, 40}, "cd"}};
int total;
void push(struct node *n, unsigned char v) {
  n->val = v;
  n->next = head;
  head = n;
}
void main(void) {
  unsigned char i;
  struct node *p;
  for (i = 0; i < 4; i++)
    push(&pool[i], primes[i + 2]);
  for (p = head; p; p = p->next) {
    sum += p->val;
    cnt++;
    if (p->val > maxv) maxv = p->val;
  }
  pp[0] = &x1;
  pp[1] = &x2;
  *pp[1] += *pp[0];
  for (i = 0; i < 2; i++)
    total += recs[i].v[0] + recs[i].v[1] + recs[i].name[1];
}
/* EXPECT _sum = 36 */
/* EXPECT _cnt = 4 */
/* EXPECT _maxv = 13 */
/* EXPECT _x2 = 7 */
/* EXPECT _total:2 = 258 */
