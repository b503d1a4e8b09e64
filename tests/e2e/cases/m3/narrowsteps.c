/* Pointers stepped in place by a variable index and structures copied
   through one-byte pointers, with one-byte data pointers: the index is a
   byte (the pointer's index type). A one-byte pointer steps as a byte; a
   two-byte one that may reach both memories extends a signed index by its
   sign into the high byte (the table's address is 8000h plus its place,
   so a negative step that ignored the sign would leave program memory). */
const unsigned char tab[8] = {10, 11, 12, 13, 14, 15, 16, 17};
unsigned char ram[8] = {20, 21, 22, 23, 24, 25, 26, 27};
const unsigned char *m;
unsigned char *p;
struct S { unsigned char a; unsigned int b; unsigned char c[3]; };
struct S sx = {1, 0x1234, {5, 6, 7}}, sy, sz = {9, 0xABCD, {8, 7, 6}};
struct S *sp, *sq;
unsigned char k = 3, sel, r1, r2, r3, r4, r5, r6;
signed char back = -2;
int d = 5;
void main(void) {
  p = &ram[6];
  p -= k;
  r1 = *p;
  p += d - 4;
  r2 = *p;
  m = sel ? ram : tab;
  m += k;
  r3 = *m;
  m += back;
  r4 = *m;
  m -= back;
  m -= d - 6;
  r5 = *m;
  m = ram;
  m += k;
  r6 = *m;
  sp = &sy;
  sq = &sx;
  *sp = *sq;
  sq = &sz;
  *sq = *sp;
}
/* EXPECT _r1 = 23 */
/* EXPECT _r2 = 24 */
/* EXPECT _r3 = 13 */
/* EXPECT _r4 = 11 */
/* EXPECT _r5 = 14 */
/* EXPECT _r6 = 23 */
/* EXPECT _sy:6 = 0x070605123401 */
/* EXPECT _sz:6 = 0x070605123401 */
