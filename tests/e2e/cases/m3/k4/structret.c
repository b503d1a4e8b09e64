/* Structures returned by value: copied to the start of the function's
   parameter area and from there into the destination. Sizes 1 to 20,
   returned from a local, a parameter, a global, a member and another
   call's result, and assigned to globals, locals and members. */
struct S1 { unsigned char b[1]; };
struct S2 { unsigned char b[2]; };
struct S5 { unsigned char b[5]; };
struct S8 { unsigned char b[8]; };
struct S20 { unsigned char b[20]; };
struct In { unsigned char x; struct S5 s; unsigned char y; };
struct S8 g8 = {{1, 2, 3, 4, 5, 6, 7, 8}};
struct In gin = {9, {{10, 11, 12, 13, 14}}, 15};
struct S1 h1;
struct S2 h2;
struct S5 h5, m5;
struct S8 h8, k8;
struct S20 h20;
struct In hin = {1, {{0, 0, 0, 0, 0}}, 2};
unsigned char sum;
static struct S1 one(unsigned char k) { struct S1 s; s.b[0] = k; return s; }
static struct S2 two(unsigned char k) { struct S2 s; s.b[0] = k; s.b[1] = k + 1; return s; }
static struct S5 five(unsigned char k) {
  struct S5 s;
  unsigned char i;
  for (i = 0; i < 5; i++) s.b[i] = k + i;
  return s;
}
static struct S8 eight(void) { return g8; }
static struct S5 inner(void) { return gin.s; }
static struct S20 twenty(unsigned char k) {
  struct S20 s;
  unsigned char i;
  for (i = 0; i < 20; i++) s.b[i] = k + i;
  return s;
}
static struct S5 again(unsigned char k) { return five(k + 1); }
static unsigned char use(void) {
  struct S8 l;
  l = eight();
  return l.b[0] + l.b[7];
}
void main(void) {
  h1 = one(7);
  h2 = two(0x40);
  h5 = five(0x50);
  h8 = eight();
  h20 = twenty(0x60);
  hin.s = inner();
  m5 = again(0x20);
  sum = use();
  five(3);
  k8 = eight();
}
/* EXPECT _h1 = 7 */
/* EXPECT _h2:2 = 0x4140 */
/* EXPECT _h5:5 = 0x5453525150 */
/* EXPECT _h8:8 = 0x0807060504030201 */
/* EXPECT _k8:8 = 0x0807060504030201 */
/* EXPECT _h20:8 = 0x6766656463626160 */
/* EXPECT _h20+8:8 = 0x6F6E6D6C6B6A6968 */
/* EXPECT _h20+16:4 = 0x73727170 */
/* EXPECT _hin:7 = 0x020E0D0C0B0A01 */
/* EXPECT _m5:5 = 0x2524232221 */
/* EXPECT _sum = 9 */
