/* The bit-field program of bitfields.c with one-byte pointers: a field
   through a one-byte pointer, whose address plus the unit's offset is a
   two-byte value with a one-byte index constant (its high byte is 0). */
/* Bit-fields of widths 1 to 8 at offsets 0 to 7, read, set, cleared,
   assigned and changed, in a structure directly and through a pointer;
   the neighbouring fields and the bytes around keep their values. */
struct F { unsigned char lo; unsigned a : 1; unsigned b : 3; unsigned c : 4; unsigned d : 8; unsigned e : 2; unsigned f : 5; unsigned char hi; };
struct F x = {0x11, 1, 5, 9, 0xA5, 2, 17, 0x22}, y = {0x33, 0, 0, 0, 0, 0, 0, 0x44};
struct F *p = &y;
unsigned char ra, rb, rc, rd, re, rf, pa, pc, k = 13;
void main(void) {
  ra = x.a;
  rb = x.b;
  rc = x.c;
  rd = x.d;
  re = x.e;
  rf = x.f;
  p->c = 12;
  p->a = 1;
  p->b = k;
  p->d = 0x5A;
  p->f = 31;
  p->e = 1;
  pa = p->a;
  pc = p->c;
  x.c = 0;
  x.b = x.b + 1;
  x.f = rb;
}
/* EXPECT _ra = 1 */
/* EXPECT _rb = 5 */
/* EXPECT _rc = 9 */
/* EXPECT _rd = 0xA5 */
/* EXPECT _re = 2 */
/* EXPECT _rf = 17 */
/* EXPECT _pa = 1 */
/* EXPECT _pc = 12 */
/* EXPECT _y:5 = 0x447D5AcB33 */
/* EXPECT _x:5 = 0x2216A50D11 */
