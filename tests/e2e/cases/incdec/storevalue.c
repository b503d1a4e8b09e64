/* A byte stored through a pointer, its value used: a constant, a byte in
   memory, a computed byte and a byte read from program memory. */
unsigned char buf[4];
const unsigned char tab[] = {11, 22, 33};
unsigned char k = 9, y1, y2, y3, y4, y5;
unsigned char put(unsigned char *p, unsigned char v) { return *p = v; }
void main(void)
{
  unsigned char *p = buf;
  const unsigned char *t = tab;
  y1 = (*p = 7);
  y2 = (p[1] = k);
  y3 = (*(p + 2) = (unsigned char)(k + 3));
  y4 = (p[3] = t[2]) + 1;
  y5 = put(p, 44);
}
/* EXPECT _buf:4 = 0x210C092C */
/* EXPECT _y1:1 = 7 */
/* EXPECT _y2:1 = 9 */
/* EXPECT _y3:1 = 12 */
/* EXPECT _y4:1 = 34 */
/* EXPECT _y5:1 = 44 */
