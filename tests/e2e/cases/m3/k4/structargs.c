/* Structures passed by value, 1 to 20 bytes: each argument is copied
   into the called function's parameter, which the function reads and
   changes without touching the caller's object; arguments taken from a
   global, a member, an element at a variable index and through a
   pointer, beside byte and word arguments; a result passed on. */
struct S1 { unsigned char b[1]; };
struct S2 { unsigned char b[2]; };
struct S3 { unsigned char b[3]; };
struct S5 { unsigned char b[5]; };
struct S8 { unsigned char b[8]; };
struct S20 { unsigned char b[20]; };
struct In { unsigned char x; struct S5 s; };
struct S1 g1 = {{1}};
struct S2 g2 = {{1, 2}};
struct S3 g3 = {{1, 2, 3}};
struct S5 g5 = {{1, 2, 3, 4, 5}}, arr[2] = {{{6, 7, 8, 9, 10}}, {{11, 12, 13, 14, 15}}};
struct S8 g8 = {{1, 2, 3, 4, 5, 6, 7, 8}};
struct S20 g20 = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}};
struct In gin = {9, {{20, 21, 22, 23, 24}}};
struct S5 *p = &arr[0];
unsigned char r1, r2, r3, r5, r8, r20, rm, ri, rp, rk, i = 1;
unsigned int rw;
static unsigned char s1(struct S1 s) { return s.b[0]; }
static unsigned char s2(struct S2 s) { return s.b[0] + s.b[1]; }
static unsigned char s3(struct S3 s) { return s.b[0] + s.b[2]; }
static unsigned char s5(struct S5 s) {
  s.b[0] += 100;
  return s.b[0] + s.b[4];
}
static unsigned char s8(struct S8 s) { return s.b[0] + s.b[7]; }
static unsigned char s20(struct S20 s) { return s.b[0] + s.b[19]; }
static unsigned int mixed(unsigned char k, struct S5 s, unsigned int w) { return k + s.b[2] + w; }
static struct S5 bump(struct S5 s) {
  s.b[4]++;
  return s;
}
void main(void) {
  r1 = s1(g1);
  r2 = s2(g2);
  r3 = s3(g3);
  r5 = s5(g5);
  r8 = s8(g8);
  r20 = s20(g20);
  rm = s5(gin.s);
  ri = s5(arr[i]);
  rp = s5(*p);
  rw = mixed(3, g5, 1000);
  rk = s5(bump(g5));
}
/* EXPECT _r1 = 1 */
/* EXPECT _r2 = 3 */
/* EXPECT _r3 = 4 */
/* EXPECT _r5 = 106 */
/* EXPECT _r8 = 9 */
/* EXPECT _r20 = 21 */
/* EXPECT _rm = 144 */
/* EXPECT _ri = 126 */
/* EXPECT _rp = 116 */
/* EXPECT _rw:2 = 1006 */
/* EXPECT _rk = 107 */
/* EXPECT _g5:5 = 0x0504030201 */
