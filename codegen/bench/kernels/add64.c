/* 64-bit add and compare. */
unsigned long long a = 0x123456789ABCDEF0ULL, b = 0x0FEDCBA987654321ULL, s;
unsigned char lt;
void kernel(void) {
  s = a + b;
  lt = 0;
  if (a < b)
    lt = 1;
}
void main(void) { kernel(); }
