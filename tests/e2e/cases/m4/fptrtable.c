/* Function pointers in a constant dispatch table, returned by a function,
   passed as an argument (a function's address as an argument too) and
   compared with null; the functions are reached only through the table. */
typedef unsigned char (*op_t)(unsigned char, unsigned char);
unsigned char r1, r2, r3, r4, isnull, nn;
op_t cur;

unsigned char addb(unsigned char a, unsigned char b) { return a + b; }
unsigned char subb(unsigned char a, unsigned char b) { return a - b; }
unsigned char andb(unsigned char a, unsigned char b) { return a & b; }
const op_t ops[3] = {addb, subb, andb};

op_t pick(unsigned char i) { return ops[i]; }
unsigned char apply(op_t f, unsigned char x) { return f(x, 3); }

void main(void) {
  unsigned char i;
  cur = ops[1];
  r1 = cur(9, 4);
  cur = pick(2);
  r2 = cur(0x0f, 0x3c);
  r3 = apply(addb, 5);
  for (i = 0; i < 3; i++) {
    cur = pick(i);
    r4 = r4 + apply(cur, 7);
  }
  cur = 0;
  if (cur == 0)
    isnull = 1;
  cur = pick(0);
  if (cur != 0)
    nn = 1;
}
/* EXPECT _r1:1 = 5 */
/* EXPECT _r2:1 = 12 */
/* EXPECT _r3:1 = 8 */
/* EXPECT _r4:1 = 17 */
/* EXPECT _isnull:1 = 1 */
/* EXPECT _nn:1 = 1 */
