/* A post-increment or post-decrement in a returned value: the object is
   changed before the function returns, and the value returned is the old
   one. */
unsigned char buf[4] = {10, 20, 30, 40};
unsigned char *gp;
unsigned char cnt = 7;
unsigned int wcnt = 300;
unsigned char a1, a2, a3, c1, c2, d;
unsigned int w1;
unsigned char next(void) { return *gp++; }
unsigned char take(void) { return cnt--; }
unsigned int wtake(void) { return wcnt++; }
void main(void)
{
  gp = buf;
  a1 = next();
  a2 = next();
  a3 = next();
  d = (unsigned char)(gp - buf);
  c1 = take();
  c2 = cnt;
  w1 = wtake();
}
/* EXPECT _a1:1 = 10 */
/* EXPECT _a2:1 = 20 */
/* EXPECT _a3:1 = 30 */
/* EXPECT _d:1 = 3 */
/* EXPECT _c1:1 = 7 */
/* EXPECT _c2:1 = 6 */
/* EXPECT _w1:2 = 300 */
/* EXPECT _wcnt:2 = 301 */
