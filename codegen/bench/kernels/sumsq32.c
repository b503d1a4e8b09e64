/* 32-bit sum of squares of the first n numbers. */
unsigned long sum, sq;
unsigned int k;
unsigned char n = 20;
void kernel(void) {
  unsigned char i;
  sum = 0;
  i = n;
  do {
    k = i;
    sq = (unsigned long)k * k;
    sum += sq;
    i--;
  } while (i);
}
void main(void) { kernel(); }
