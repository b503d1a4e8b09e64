/* 32-bit division (through the helper). */
unsigned long n = 1000000UL, d = 7, q;
void kernel(void) { q = n / d; }
void main(void) { kernel(); }
