/* Functions in sections of their own: __section() on a definition, and
   calls between them with byte and word values. */
unsigned char a = 9, r1;
unsigned int w = 700, r2;
unsigned char inc(unsigned char x) __section("fastcode") { return x + 1; }
unsigned int addw(unsigned int x, unsigned int y) __section("slowcode") { return x + y; }
void main(void)
{
  r1 = inc(a);
  r2 = addw(w, 300);
}
/* expect: a=9 r1=10 w=700 r2=1000 */
