/* Bit-fields (written by genbits.py), width@offset: 8@0.
   Each is read, set, cleared, assigned and changed directly and through
   a pointer; the rest of its byte keeps its bits. */
unsigned char k = 183;
struct T0 { unsigned f : 8; };
struct T0 v0 = {120}, *q0 = &v0;
unsigned char r0[4];
void main(void) {
  r0[0] = v0.f;
  v0.f = 255;
  r0[1] = q0->f;
  q0->f = 0;
  r0[2] = v0.f;
  v0.f = k;
  q0->f += 3;
  v0.f |= 128;
  q0->f ^= 5;
  v0.f &= 109;
  v0.f += k;
  q0->f -= k;
  v0.f ^= k;
  q0->f &= k;
  v0.f -= 2;
  q0->f |= k;
  r0[3] = q0->f;
}
/* EXPECT _r0:4 = 0xB700FF78 */
/* EXPECT _v0:1 = 0xB7 */
