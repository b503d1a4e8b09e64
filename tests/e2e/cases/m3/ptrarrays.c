/* Arrays of one-byte pointers, laid out one byte per element: indexed by
   constants and by a variable, walked by a pointer to pointer (++, +=,
   an index, a difference) and written through. */
unsigned char arr[8] = {10, 11, 12, 13, 14, 15, 16, 17};
unsigned char *ptrs[4] = {&arr[1], &arr[2], &arr[5], &arr[7]};
unsigned char *ram[3];
unsigned char **pp, **pq;
unsigned char i, r0, r2, rv, rw, rx, ry, rd, rz;
void main(void) {
  r0 = *ptrs[0];
  r2 = *ptrs[2];
  i = 1;
  rv = *ptrs[i];
  pp = ptrs;
  pp++;
  rw = **pp;
  pp += 2;
  rx = **pp;
  pq = ptrs;
  ry = *pq[i + 2];
  rd = pp - pq;
  ram[i] = &arr[4];
  ram[2] = ptrs[3];
  *ram[i] = 44;
  rz = *ram[2] + arr[4];
}
/* EXPECT _r0:1 = 11 */
/* EXPECT _r2:1 = 15 */
/* EXPECT _rv:1 = 12 */
/* EXPECT _rw:1 = 12 */
/* EXPECT _rx:1 = 17 */
/* EXPECT _ry:1 = 17 */
/* EXPECT _rd:1 = 3 */
/* EXPECT _rz:1 = 61 */
