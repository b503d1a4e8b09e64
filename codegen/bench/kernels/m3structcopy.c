/* Structure copies: by name, through RAM pointers and between array
   elements at variable indexes. */
struct rec { unsigned char tag; unsigned int val; unsigned char data[5]; };
struct rec a[3], b = {1, 0x1234, {1, 2, 3, 4, 5}};
struct rec *p, *q;
unsigned char i = 2, j;
void kernel(void) {
  a[0] = b;
  p = &a[1];
  q = &b;
  *p = *q;
  a[i] = a[j];
}
void main(void) { kernel(); }
