/* Structs, unions, bit-fields, two-dimensional arrays, initialisers. */
struct pt { int x, y; };
struct flags { unsigned ready : 1; unsigned mode : 3; unsigned char count; };
struct pt pts[2] = {{1, 2}, {3}};
int m[3][4];
union u { int i; unsigned char c; } uu = {0x1234};
int r1, r2, r3, r4, r5;
void set(struct flags *f, int mode)
{
  /* Three bits keep 13 modulo 8, so mode reads back as 5 and count becomes 6, giving r2 = 11. */
  f->mode = mode;
  f->ready = 1;
  f->count = f->mode + 1;
}
int main(void)
{
  struct flags fl;
  struct pt q;
  int i, j;
  for (i = 0; i < 3; i++)
    for (j = 0; j < 4; j++)
      m[i][j] = i + j;
  set(&fl, 13);
  q = pts[0];
  r1 = m[2][3];
  r2 = fl.mode + fl.count;
  r3 = q.y + pts[1].x + pts[1].y;
  /* The low byte of 0x1234 is stored first, so c reads 0x34, which is 52. */
  r4 = uu.c;
  r5 = sizeof m;
  return 0;
}
/* expect: r1=5 r2=11 r3=5 r4=52 r5=24 */
