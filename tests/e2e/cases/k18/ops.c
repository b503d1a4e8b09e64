/* Byte and word operators, compound forms, increments, locals. */
unsigned char a = 0xF0, b = 0x3C, c1, c2, c3, c4, c5, c6;
unsigned int w = 0x12F0, v = 0x0F20, w1, w2, w3;
signed char s = -5, s1;
void main(void) {
  unsigned char t = a;
  c1 = a & b;
  c2 = a | b;
  c3 = a ^ b;
  c4 = ~a;
  c5 = -b;
  t += 3;
  c6 = t;
  c6++;
  w1 = w;
  w1 += v;
  w2 = w;
  w2--;
  w3 = v;
  w3 ^= 0xFFFF;
  s1 = s;
  s1 -= 1;
}
/* EXPECT _c1:1 = 0x30 */
/* EXPECT _c2:1 = 0xFC */
/* EXPECT _c3:1 = 0xCC */
/* EXPECT _c4:1 = 0x0F */
/* EXPECT _c5:1 = 0xC4 */
/* EXPECT _c6:1 = 0xF4 */
/* EXPECT _w1:2 = 0x2210 */
/* EXPECT _w2:2 = 0x12EF */
/* EXPECT _w3:2 = 0xF0DF */
/* EXPECT _s1:1 = -6 */
