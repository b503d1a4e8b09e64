/* A word whose bytes lie in two banks (0xFF and 0x100) is read and written
   a byte at a time; its value taken into a temporary of the access RAM is
   read there whatever bank is selected, and compound assignments, ++ and --
   reach each byte in its own bank (the carry crossing from one to the
   other), and so do the compares. */
unsigned int w @ 0xFF;
unsigned int v, r, d = 0x0469, m = 0xF0F0, n = 0x0003, x = 0xFFFF, s1, s2, s3;
unsigned char b @ 0x180;
unsigned char f, f2, f3;
unsigned int s4;
int iw @ 0xFF; /* w read as a signed word */
int i1 = -4341, i2 = 100, i3;
unsigned char f4, f5;
void main(void) {
  v = 0x1234;
  w = v;
  b = 5;
  r = w + 1;
  w += v;
  b = 6;
  w -= d;
  s1 = w;
  w++;
  s2 = w;
  w--;
  w &= m;
  w |= n;
  b = 7;
  w ^= x;
  s3 = w;
  if (w == s3) f |= 1;
  b = 8;
  if (w != v) f |= 2;
  if (w == 0xEF0Cu) f |= 4;
  if (w != 0xEF0Cu) f |= 8;
  if (v == w) f |= 16;
  if (0xEF0Du == w) f |= 32;
  if (w < s1) f2 |= 1;
  if (w >= s1) f2 |= 2;
  b = 9;
  if (s1 < w) f2 |= 4;
  if (s1 >= w) f2 |= 8;
  if (w > s3) f2 |= 16;
  if (w <= s3) f2 |= 32;
  if (s2 > w) f2 |= 64;
  if (s2 <= w) f2 |= 128;
  s4 = w;
  s4++;
  if (w < s4) f3 |= 1;
  if (s4 <= w) f3 |= 2;
  i3 = i1;
  i3 += 1; /* -4340, iw's value */
  if (iw < i2) f4 |= 1;
  if (iw >= i2) f4 |= 2;
  if (i1 < iw) f4 |= 4;
  if (i1 >= iw) f4 |= 8;
  if (iw > i3) f4 |= 16;
  if (iw <= i3) f4 |= 32;
  if (i2 > iw) f4 |= 64;
  if (i2 <= iw) f4 |= 128;
  if (w < 0xEF0Du) f5 |= 1;
  if (w >= 0xEF0Du) f5 |= 2;
  if (w > 0xEF0Bu) f5 |= 4;
  if (w <= 0xEF0Bu) f5 |= 8;
  if (iw < -4339) f5 |= 16;
  if (iw >= 100) f5 |= 32;
  if (iw > -4341) f5 |= 64;
  if (iw <= -4341) f5 |= 128;
}
/* EXPECT _r:2 = 4661 */
/* EXPECT _b:1 = 9 */
/* EXPECT _f:1 = 7 */
/* EXPECT _f2:1 = 166 */
/* EXPECT _f3:1 = 1 */
/* EXPECT _f4:1 = 101 */
/* EXPECT _f5:1 = 85 */
/* EXPECT _s1:2 = 0x1FFF */
/* EXPECT _s2:2 = 0x2000 */
/* EXPECT _s3:2 = 0xEF0C */
