/* A dispatch through a constant table of function pointers. */
typedef unsigned char (*op_t)(unsigned char, unsigned char);
unsigned char addb(unsigned char a, unsigned char b) { return a + b; }
unsigned char subb(unsigned char a, unsigned char b) { return a - b; }
unsigned char xorb(unsigned char a, unsigned char b) { return a ^ b; }
const op_t ops[3] = {addb, subb, xorb};
unsigned char acc = 1, code[6] = {0, 1, 2, 0, 2, 1};
void kernel(void) {
  unsigned char i;
  op_t f;
  for (i = 0; i < 6; i++) {
    /* From acc 1 the six calls leave 1, 0, 2, 5, 1 and finally 252, because 1 - 5 wraps in the
       byte. Codes must stay below 3. */
    f = ops[code[i]];
    acc = f(acc, i);
  }
}
void main(void) { kernel(); }
