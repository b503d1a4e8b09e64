/* Pointers that only ever hold null: one read and written through (the
   indirect register at address 0: nothing is stored), widened into a
   pointer that reaches RAM and program memory, compared and converted to
   integers; arrays of pointers whose elements are null or missing
   (zeros), and a pointer given a constant address, as initial values. */
unsigned char *p, *q;
const unsigned char *w;
const unsigned char T[3] = {7, 8, 9};
unsigned char arr[6] @ 0x30;
unsigned char *ptrs[4] = {&arr[1], 0, &arr[5]};
const unsigned char *wptrs[3] = {&arr[2], 0};
unsigned char *fixed = (unsigned char *)0x25;
unsigned char k = 3, v = 77, rd, rw, req;
unsigned int ri;
void main(void) {
  p = 0;
  q = 0;
  if (k == 4) {
    w = T;
    wptrs[2] = T;
    fixed = arr;
  }
  *p = v;
  rd = *p;
  w = p;
  rw = w == 0;
  req = (p == q) + (w == p);
  ri = (unsigned int)p + 0x100;
}
/* EXPECT _rw = 1 */
/* EXPECT _req = 2 */
/* EXPECT _ri:2 = 0x100 */
/* EXPECT _rd = 0 */
/* EXPECT _ptrs:4 = 0x00350031 */
/* EXPECT _wptrs:6 = 0x000000000032 */
/* EXPECT _fixed = 0x25 */
