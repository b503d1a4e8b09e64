/* Members of named structures and unions: byte, word and long members at
   their offsets, neighbours unchanged; a union read through another
   member gives the little-endian bytes. */
struct S { unsigned char x; unsigned int y; unsigned char z; unsigned long l; } s;
union U { unsigned int w; unsigned char b[2]; } u;
unsigned char rx, rz, lo, hi;
unsigned int ry;
unsigned long rl;
void main(void) {
  s.x = 0x11;
  s.y = 0x2233;
  s.z = 0x44;
  s.l = 0x55667788;
  rx = s.x;
  ry = s.y;
  rz = s.z;
  rl = s.l;
  u.w = 0xBEEF;
  lo = u.b[0];
  hi = u.b[1];
}
/* EXPECT _s:8 = 0x5566778844223311 */
/* EXPECT _rx = 0x11 */
/* EXPECT _ry:2 = 0x2233 */
/* EXPECT _rz = 0x44 */
/* EXPECT _rl:4 = 0x55667788 */
/* EXPECT _lo = 0xEF */
/* EXPECT _hi = 0xBE */
