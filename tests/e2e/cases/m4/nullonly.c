/* A call through a pointer that can only be null: no function's address
   is taken, so the table holds no entry; the call stops the program in
   the empty table's own loop at fptable and what follows it never runs. */
void (*fv)(void);
unsigned char before, after;
void main(void) {
  before = 1;
  fv = 0;
  fv();
  after = 1;
}
/* EXPECT _before:1 = 1 */
/* EXPECT _after:1 = 0 */
/* EXPECT pc:fptable */
