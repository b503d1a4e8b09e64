/* 16 x 16 multiply (through the helper). */
unsigned int a = 1234, b = 56, r;
void kernel(void) { r = a * b; }
void main(void) { kernel(); }
