/* Members of structures returned by calls: bytes at offset 0 and 1 of a
   2-byte structure, a word and bytes of a 4-byte one, a word, a byte, an
   array element and a member of a member of a 10-byte one; a pointer
   member read and written through; members used in expressions and
   conditions, and a member of an assignment of a call. */
struct s2 { unsigned char a, b; };
struct s4 { unsigned int i; unsigned char c, d; };
struct in { unsigned char p, q; };
struct s10 { unsigned char x[5]; struct in n; unsigned int w; unsigned char z; };
struct sp { unsigned char k; unsigned char *p; };
unsigned char bytes[3] = {0x31, 0x32, 0x33};
struct sp fp(unsigned char i) { struct sp t; t.k = i; t.p = &bytes[i]; return t; }
struct s2 f2(unsigned char k) { struct s2 t; t.a = k; t.b = k + 6; return t; }
struct s4 f4(void) { struct s4 t; t.i = 0x1234; t.c = 5; t.d = 0x66; return t; }
struct s10 f10(void)
{
  struct s10 t;
  t.x[3] = 0x77;
  t.n.p = 0x11;
  t.n.q = 0x22;
  t.w = 0xBEEF;
  t.z = 0x42;
  return t;
}
unsigned char r0, r1, r2, r3, r4, r5, r6, r7, r8, r9;
unsigned int w0, w1;
struct s2 keep;
void small(void)
{
  r0 = f2(3).b;
  r1 = f2(4).a;
  r2 = f2(r1).b + 1;
  r8 = (keep = f2(9)).b;
  r9 = *fp(2).p;
  *fp(1).p = 0x44;
}
void middle(void)
{
  w0 = f4().i;
  r3 = f4().d;
  if (f4().c == 5)
    r7 = 1;
}
void large(void)
{
  w1 = f10().w + 1;
  r4 = f10().z;
  r5 = f10().x[3];
  r6 = f10().n.q;
}
void main(void)
{
  small();
  middle();
  large();
}
/* EXPECT _r0:1 = 9 */
/* EXPECT _r1:1 = 4 */
/* EXPECT _r2:1 = 11 */
/* EXPECT _w0:2 = 0x1234 */
/* EXPECT _r3:1 = 0x66 */
/* EXPECT _w1:2 = 0xBEF0 */
/* EXPECT _r4:1 = 0x42 */
/* EXPECT _r5:1 = 0x77 */
/* EXPECT _r6:1 = 0x22 */
/* EXPECT _r7:1 = 1 */
/* EXPECT _r8:1 = 15 */
/* EXPECT _keep:2 = 0x0F09 */
/* EXPECT _r9:1 = 0x33 */
/* EXPECT _bytes:3 = 0x334431 */
