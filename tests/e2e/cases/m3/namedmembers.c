/* Members through named pointers: byte and word members of constant
   structures through a pointer into a constant table (read by the string
   table), of RAM structures through a RAM pointer (read and written), and
   a pointer stepped over the table. */
struct rec { unsigned char tag; unsigned int count; unsigned char flags; };
const struct rec table[3] = {{1, 300, 7}, {2, 500, 9}, {3, 1000, 11}};
struct rec live[2];
const struct rec *cp;
struct rec *rp;
unsigned char t1, f1, t2;
unsigned int c1, c2, total;
unsigned char i;
void main(void) {
  cp = &table[1];
  t1 = cp->tag;
  c1 = cp->count;
  f1 = cp->flags;
  rp = &live[1];
  rp->tag = 42;
  rp->count = 4242;
  rp->flags = cp->flags + 1;
  t2 = rp->tag;
  c2 = rp->count;
  total = 0;
  for (i = 0, cp = table; i < 3; i++, cp++) total += cp->count;
}
/* EXPECT _t1 = 2 */
/* EXPECT _c1:2 = 500 */
/* EXPECT _f1 = 9 */
/* EXPECT _t2 = 42 */
/* EXPECT _c2:2 = 4242 */
/* EXPECT _total:2 = 1800 */
/* EXPECT _live:8 = 0x0A10922A00000000 */
