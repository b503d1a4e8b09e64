/* Structure copies through pointers, at computed indexes and from
   constant tables: a RAM pointer, an element at a variable index, a
   table in program memory read at constant and variable indexes and
   through a pointer that may reach either memory; results stored through
   a pointer and returned from behind one. */
struct S { unsigned char a; unsigned int b; unsigned char c[3]; };
struct S arr[3] = {{1, 0x102, {3, 4, 5}}, {6, 0x207, {8, 9, 10}}, {11, 0x30C, {13, 14, 15}}};
const struct S tab[3] = {{21, 0x1716, {24, 25, 26}}, {31, 0x2120, {34, 35, 36}},
                         {41, 0x2B2A, {44, 45, 46}}};
struct S g, h, k, t1, t2, t3, r1, r2, m;
struct S *p;
const struct S *q;
unsigned char i = 2, j = 1;
static struct S mk(unsigned char v) {
  struct S s;
  s.a = v;
  s.b = v * 257u;
  s.c[0] = s.c[1] = s.c[2] = v + 1;
  return s;
}
static struct S at(struct S *x) { return *x; }
static struct S fromtab(unsigned char n) { return tab[n]; }
void main(void) {
  p = &arr[1];
  g = *p;
  *p = arr[0];
  h = arr[i];
  arr[i] = g;
  k = arr[j];
  t1 = tab[2];
  t2 = tab[j];
  if (i)
    q = &tab[0];
  else
    q = &g;
  t3 = *q;
  *p = mk(0x40);
  r1 = at(&arr[2]);
  r2 = fromtab(1);
  m = arr[1];
}
/* EXPECT _g:6 = 0x0A0908020706 */
/* EXPECT _h:6 = 0x0F0E0D030C0B */
/* EXPECT _k:6 = 0x050403010201 */
/* EXPECT _t1:6 = 0x2E2D2C2B2A29 */
/* EXPECT _t2:6 = 0x24232221201F */
/* EXPECT _t3:6 = 0x1A1918171615 */
/* EXPECT _m:6 = 0x414141404040 */
/* EXPECT _arr+12:6 = 0x0A0908020706 */
/* EXPECT _r1:6 = 0x0A0908020706 */
/* EXPECT _r2:6 = 0x24232221201F */
