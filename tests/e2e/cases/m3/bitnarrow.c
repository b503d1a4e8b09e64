/* With one-byte pointers: bit-fields of structures in program memory (a constant table at
   constant and variable indexes, through a pointer that may reach both
   memories) read, compared and used in word arithmetic; and written and
   read through a RAM pointer, with their neighbours unchanged. */
struct F { unsigned a : 3; unsigned b : 4; unsigned c : 1; unsigned char x; unsigned d : 5; unsigned e : 2; };
const struct F tab[3] = {{1, 2, 0, 9, 17, 1}, {5, 11, 1, 8, 30, 2}, {7, 15, 0, 7, 3, 3}};
struct F ram[2] = {{0, 0, 0, 0x55, 0, 0}, {0, 0, 0, 0x66, 31, 0}};
struct F *p;
const struct F *cp;
unsigned char i, r0, r1, r2, r3, r4, n;
unsigned int sum, w;
void main(void) {
  i = 1;
  r0 = tab[i].b;
  r1 = tab[2].a;
  for (i = 0; i < 3; i++) {
    sum += tab[i].a + tab[i].b + tab[i].c + tab[i].d + tab[i].e;
    if (tab[i].c)
      n++;
    if (tab[i].d > 10)
      n += 16;
  }
  p = &ram[1];
  p->b = 9;
  p->a = 3;
  p->c = 1;
  p->e = 2;
  r2 = p->b;
  cp = &tab[1];
  r3 = cp->c;
  w = cp->d * 3;
  cp = ram;
  r4 = cp[1].a;
}
/* EXPECT _r0 = 11 */
/* EXPECT _r1 = 7 */
/* EXPECT _sum:2 = 98 */
/* EXPECT _n = 33 */
/* EXPECT _r2 = 9 */
/* EXPECT _r3 = 1 */
/* EXPECT _w:2 = 90 */
/* EXPECT _r4 = 3 */
/* EXPECT _ram:6 = 0x5F66CB005500 */
