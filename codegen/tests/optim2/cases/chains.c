/* Assignment chains and assignments used as values: the value of each
   assignment is what its target holds afterwards, through bytes, words,
   widening and narrowing, in conditions and in arithmetic, with and
   without known constants. */
unsigned char a0, a1, a2, a3, a4, a5, a6, a7, n = 9, r, c;
unsigned int w0, w1, w2, s, v = 300, w;
unsigned char x, b, k;
unsigned char add(unsigned char x, unsigned char y) { return x + y; }
void main(void) {
  a0 = a1 = a2 = a3 = a4 = a5 = a6 = a7 = 1;
  w0 = w1 = 0x1234;
  w2 = w0 = w1 + 1;
  w1 = a3 = n + 200; /* the byte's value widened: 209 */
  a4 = w2 = 0x2345;  /* the word's low byte */
  if ((a5 = a6 = n) == 9) c = 1;
  a1 = a2 = a0 + 4;
  r = add(a2, a1);
  s = w0 + w2 + a7;
  x = (a6 = n) + 1;
  b = 3;
  while ((b = b - 1) != 0) k = k + 1;
  w = (v = v + 1) + 2;
}
/* EXPECT _a0:1 = 1 */
/* EXPECT _a1:1 = 5 */
/* EXPECT _a2:1 = 5 */
/* EXPECT _a3:1 = 209 */
/* EXPECT _a4:1 = 0x45 */
/* EXPECT _a5:1 = 9 */
/* EXPECT _a6:1 = 9 */
/* EXPECT _x:1 = 10 */
/* EXPECT _b:1 = 0 */
/* EXPECT _k:1 = 2 */
/* EXPECT _v:2 = 301 */
/* EXPECT _w:2 = 303 */
/* EXPECT _a7:1 = 1 */
/* EXPECT _w0:2 = 0x1235 */
/* EXPECT _w1:2 = 209 */
/* EXPECT _w2:2 = 0x2345 */
/* EXPECT _c:1 = 1 */
/* EXPECT _r:1 = 10 */
/* EXPECT _s:2 = 0x357b */
