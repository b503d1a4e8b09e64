/* Constant-table lookups at a variable index: bytes, words and longs. */
const unsigned char sq[16] = {0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121, 144, 169, 196, 225};
const unsigned int pw[8] = {1, 10, 100, 1000, 10000, 2, 20, 200};
const unsigned long big[4] = {1000000ul, 2000000ul, 3000000ul, 4000000ul};
unsigned char k = 5, rb;
unsigned int rw;
unsigned long rl;
void kernel(void) {
  rb = sq[k & 15];
  rw = pw[k & 7];
  rl = big[k & 3];
}
void main(void) { kernel(); }
