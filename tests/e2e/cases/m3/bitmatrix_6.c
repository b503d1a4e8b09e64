/* Bit-fields (written by genbits.py), width@offset: 4@4, 5@0, 5@1, 5@2, 5@3.
   Each is read, set, cleared, assigned and changed directly and through
   a pointer; the rest of its byte keeps its bits. */
unsigned char k = 183;
struct T0 { unsigned lo : 4; unsigned f : 4; };
struct T0 v0 = {5, 9}, *q0 = &v0;
unsigned char r0[4];
struct T1 { unsigned f : 5; unsigned hi : 3; };
struct T1 v1 = {3, 6}, *q1 = &v1;
unsigned char r1[4];
struct T2 { unsigned lo : 1; unsigned f : 5; unsigned hi : 2; };
struct T2 v2 = {0, 16, 2}, *q2 = &v2;
unsigned char r2[4];
struct T3 { unsigned lo : 2; unsigned f : 5; unsigned hi : 1; };
struct T3 v3 = {0, 27, 0}, *q3 = &v3;
unsigned char r3[4];
struct T4 { unsigned lo : 3; unsigned f : 5; };
struct T4 v4 = {1, 13}, *q4 = &v4;
unsigned char r4[4];
void main(void) {
  r0[0] = v0.f;
  v0.f = 15;
  r0[1] = q0->f;
  q0->f = 0;
  r0[2] = v0.f;
  v0.f = k;
  q0->f += 3;
  v0.f |= 8;
  q0->f ^= 5;
  v0.f &= 13;
  v0.f += k;
  q0->f -= k;
  v0.f ^= k;
  q0->f &= k;
  v0.f -= 2;
  q0->f |= k;
  r0[3] = q0->f;
  r1[0] = v1.f;
  v1.f = 31;
  r1[1] = q1->f;
  q1->f = 0;
  r1[2] = v1.f;
  v1.f = k;
  q1->f += 3;
  v1.f |= 16;
  q1->f ^= 5;
  v1.f &= 13;
  v1.f += k;
  q1->f -= k;
  v1.f ^= k;
  q1->f &= k;
  v1.f -= 2;
  q1->f |= k;
  r1[3] = q1->f;
  r2[0] = v2.f;
  v2.f = 31;
  r2[1] = q2->f;
  q2->f = 0;
  r2[2] = v2.f;
  v2.f = k;
  q2->f += 3;
  v2.f |= 16;
  q2->f ^= 5;
  v2.f &= 13;
  v2.f += k;
  q2->f -= k;
  v2.f ^= k;
  q2->f &= k;
  v2.f -= 2;
  q2->f |= k;
  r2[3] = q2->f;
  r3[0] = v3.f;
  v3.f = 31;
  r3[1] = q3->f;
  q3->f = 0;
  r3[2] = v3.f;
  v3.f = k;
  q3->f += 3;
  v3.f |= 16;
  q3->f ^= 5;
  v3.f &= 13;
  v3.f += k;
  q3->f -= k;
  v3.f ^= k;
  q3->f &= k;
  v3.f -= 2;
  q3->f |= k;
  r3[3] = q3->f;
  r4[0] = v4.f;
  v4.f = 31;
  r4[1] = q4->f;
  q4->f = 0;
  r4[2] = v4.f;
  v4.f = k;
  q4->f += 3;
  v4.f |= 16;
  q4->f ^= 5;
  v4.f &= 13;
  v4.f += k;
  q4->f -= k;
  v4.f ^= k;
  q4->f &= k;
  v4.f -= 2;
  q4->f |= k;
  r4[3] = q4->f;
}
/* EXPECT _r0:4 = 0x07000F09 */
/* EXPECT _v0:1 = 0x75 */
/* EXPECT _r1:4 = 0x17001F03 */
/* EXPECT _v1:1 = 0xD7 */
/* EXPECT _r2:4 = 0x17001F10 */
/* EXPECT _v2:1 = 0xAE */
/* EXPECT _r3:4 = 0x17001F1B */
/* EXPECT _v3:1 = 0x5C */
/* EXPECT _r4:4 = 0x17001F0D */
/* EXPECT _v4:1 = 0xB9 */
