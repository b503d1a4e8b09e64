/* A first pointer parameter narrowed to one byte arrives in W, as its
   calls pass it (a pointer object in W): the parameters of its function, defined after its
   callers, are laid out again when the pointer's width changes (before,
   the callee still read the pointer from its parameter area, where the
   calls had stored the next argument). */
unsigned char buf[4], src = 7, r1, r2, *p;
unsigned int w;
extern void put(unsigned char *d, unsigned char v, unsigned char n);
extern unsigned char get(unsigned char *s, unsigned char k);
extern unsigned int sum(unsigned char *s, unsigned int base);
void main(void)
{
  buf[3] = 1;
  p = buf;
  put(p, src, 3);
  r1 = get(p, 1) + 1;
  r2 = get(buf, 3);
  w = sum(p, 1000);
}
void put(unsigned char *d, unsigned char v, unsigned char n)
{
  while (n--)
    *d++ = v;
}
unsigned char get(unsigned char *s, unsigned char k) { return s[k]; }
unsigned int sum(unsigned char *s, unsigned int base) { return base + s[0] + s[3]; }
/* EXPECT _buf:4 = 0x01070707 */
/* EXPECT _r1:1 = 8 */
/* EXPECT _r2:1 = 1 */
/* EXPECT _w:2 = 1008 */
