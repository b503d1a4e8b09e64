/* Bit-fields (written by genbits.py), width@offset: 2@2, 2@3, 2@4, 2@5, 2@6.
   Each is read, set, cleared, assigned and changed directly and through
   a pointer; the rest of its byte keeps its bits. */
unsigned char k = 183;
struct T0 { unsigned lo : 2; unsigned f : 2; unsigned hi : 4; };
struct T0 v0 = {0, 0, 3}, *q0 = &v0;
unsigned char r0[4];
struct T1 { unsigned lo : 3; unsigned f : 2; unsigned hi : 3; };
struct T1 v1 = {7, 1, 2}, *q1 = &v1;
unsigned char r1[4];
struct T2 { unsigned lo : 4; unsigned f : 2; unsigned hi : 2; };
struct T2 v2 = {1, 3, 0}, *q2 = &v2;
unsigned char r2[4];
struct T3 { unsigned lo : 5; unsigned f : 2; unsigned hi : 1; };
struct T3 v3 = {12, 0, 1}, *q3 = &v3;
unsigned char r3[4];
struct T4 { unsigned lo : 6; unsigned f : 2; };
struct T4 v4 = {49, 2}, *q4 = &v4;
unsigned char r4[4];
void main(void) {
  r0[0] = v0.f;
  v0.f = 3;
  r0[1] = q0->f;
  q0->f = 0;
  r0[2] = v0.f;
  v0.f = k;
  q0->f += 3;
  v0.f |= 2;
  q0->f ^= 1;
  v0.f &= 1;
  v0.f += k;
  q0->f -= k;
  v0.f ^= k;
  q0->f &= k;
  v0.f -= 2;
  q0->f |= k;
  r0[3] = q0->f;
  r1[0] = v1.f;
  v1.f = 3;
  r1[1] = q1->f;
  q1->f = 0;
  r1[2] = v1.f;
  v1.f = k;
  q1->f += 3;
  v1.f |= 2;
  q1->f ^= 1;
  v1.f &= 1;
  v1.f += k;
  q1->f -= k;
  v1.f ^= k;
  q1->f &= k;
  v1.f -= 2;
  q1->f |= k;
  r1[3] = q1->f;
  r2[0] = v2.f;
  v2.f = 3;
  r2[1] = q2->f;
  q2->f = 0;
  r2[2] = v2.f;
  v2.f = k;
  q2->f += 3;
  v2.f |= 2;
  q2->f ^= 1;
  v2.f &= 1;
  v2.f += k;
  q2->f -= k;
  v2.f ^= k;
  q2->f &= k;
  v2.f -= 2;
  q2->f |= k;
  r2[3] = q2->f;
  r3[0] = v3.f;
  v3.f = 3;
  r3[1] = q3->f;
  q3->f = 0;
  r3[2] = v3.f;
  v3.f = k;
  q3->f += 3;
  v3.f |= 2;
  q3->f ^= 1;
  v3.f &= 1;
  v3.f += k;
  q3->f -= k;
  v3.f ^= k;
  q3->f &= k;
  v3.f -= 2;
  q3->f |= k;
  r3[3] = q3->f;
  r4[0] = v4.f;
  v4.f = 3;
  r4[1] = q4->f;
  q4->f = 0;
  r4[2] = v4.f;
  v4.f = k;
  q4->f += 3;
  v4.f |= 2;
  q4->f ^= 1;
  v4.f &= 1;
  v4.f += k;
  q4->f -= k;
  v4.f ^= k;
  q4->f &= k;
  v4.f -= 2;
  q4->f |= k;
  r4[3] = q4->f;
}
/* EXPECT _r0:4 = 0x03000300 */
/* EXPECT _v0:1 = 0x3C */
/* EXPECT _r1:4 = 0x03000301 */
/* EXPECT _v1:1 = 0x5F */
/* EXPECT _r2:4 = 0x03000303 */
/* EXPECT _v2:1 = 0x31 */
/* EXPECT _r3:4 = 0x03000300 */
/* EXPECT _v3:1 = 0xEC */
/* EXPECT _r4:4 = 0x03000302 */
/* EXPECT _v4:1 = 0xF1 */
