/* A call chain four deep beside a shallow one: the simulator's deepest
   stack must stay within the call-graph table's estimate. */
unsigned char r, s, t;
unsigned char d4(unsigned char x) { return x + 4; }
unsigned char d3(unsigned char x) { return d4(x) + 3; }
unsigned char d2(unsigned char x) { return d3(x) + 2; }
unsigned char d1(unsigned char x) { return d2(x) + 1; }
unsigned char e1(unsigned char x, unsigned char y) { return x + y; }
void main(void) {
  r = d1(10);
  s = e1(r, 5);
  t = d3(s);
}
/* EXPECT _r:1 = 20 */
/* EXPECT _s:1 = 25 */
/* EXPECT _t:1 = 32 */
