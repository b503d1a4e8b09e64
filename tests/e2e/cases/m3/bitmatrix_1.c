/* Bit-fields (written by genbits.py), width@offset: 1@0, 1@1, 1@2, 1@3, 1@4, 1@5, 1@6, 1@7, 2@0.
   Each is read, set, cleared, assigned and changed directly and through
   a pointer; the rest of its byte keeps its bits. */
unsigned char k = 183;
struct T0 { unsigned f : 1; unsigned hi : 7; };
struct T0 v0 = {0, 91}, *q0 = &v0;
unsigned char r0[4];
struct T1 { unsigned lo : 1; unsigned f : 1; unsigned hi : 6; };
struct T1 v1 = {0, 1, 3}, *q1 = &v1;
unsigned char r1[4];
struct T2 { unsigned lo : 2; unsigned f : 1; unsigned hi : 5; };
struct T2 v2 = {1, 1, 14}, *q2 = &v2;
unsigned char r2[4];
struct T3 { unsigned lo : 3; unsigned f : 1; unsigned hi : 4; };
struct T3 v3 = {7, 1, 0}, *q3 = &v3;
unsigned char r3[4];
struct T4 { unsigned lo : 4; unsigned f : 1; unsigned hi : 3; };
struct T4 v4 = {7, 0, 6}, *q4 = &v4;
unsigned char r4[4];
struct T5 { unsigned lo : 5; unsigned f : 1; unsigned hi : 2; };
struct T5 v5 = {26, 1, 2}, *q5 = &v5;
unsigned char r5[4];
struct T6 { unsigned lo : 6; unsigned f : 1; unsigned hi : 1; };
struct T6 v6 = {33, 0, 0}, *q6 = &v6;
unsigned char r6[4];
struct T7 { unsigned lo : 7; unsigned f : 1; };
struct T7 v7 = {89, 1}, *q7 = &v7;
unsigned char r7[4];
struct T8 { unsigned f : 2; unsigned hi : 6; };
struct T8 v8 = {0, 39}, *q8 = &v8;
unsigned char r8[4];
void main(void) {
  r0[0] = v0.f;
  v0.f = 1;
  r0[1] = q0->f;
  q0->f = 0;
  r0[2] = v0.f;
  v0.f = k;
  q0->f += 3;
  v0.f |= 1;
  q0->f ^= 1;
  v0.f &= 1;
  v0.f += k;
  r0[3] = q0->f;
  r1[0] = v1.f;
  v1.f = 1;
  r1[1] = q1->f;
  q1->f = 0;
  r1[2] = v1.f;
  v1.f = k;
  q1->f += 3;
  v1.f |= 1;
  q1->f ^= 1;
  v1.f &= 1;
  v1.f += k;
  r1[3] = q1->f;
  r2[0] = v2.f;
  v2.f = 1;
  r2[1] = q2->f;
  q2->f = 0;
  r2[2] = v2.f;
  v2.f = k;
  q2->f += 3;
  v2.f |= 1;
  q2->f ^= 1;
  v2.f &= 1;
  v2.f += k;
  r2[3] = q2->f;
  r3[0] = v3.f;
  v3.f = 1;
  r3[1] = q3->f;
  q3->f = 0;
  r3[2] = v3.f;
  v3.f = k;
  q3->f += 3;
  v3.f |= 1;
  q3->f ^= 1;
  v3.f &= 1;
  v3.f += k;
  r3[3] = q3->f;
  r4[0] = v4.f;
  v4.f = 1;
  r4[1] = q4->f;
  q4->f = 0;
  r4[2] = v4.f;
  v4.f = k;
  q4->f += 3;
  v4.f |= 1;
  q4->f ^= 1;
  v4.f &= 1;
  v4.f += k;
  r4[3] = q4->f;
  r5[0] = v5.f;
  v5.f = 1;
  r5[1] = q5->f;
  q5->f = 0;
  r5[2] = v5.f;
  v5.f = k;
  q5->f += 3;
  v5.f |= 1;
  q5->f ^= 1;
  v5.f &= 1;
  v5.f += k;
  r5[3] = q5->f;
  r6[0] = v6.f;
  v6.f = 1;
  r6[1] = q6->f;
  q6->f = 0;
  r6[2] = v6.f;
  v6.f = k;
  q6->f += 3;
  v6.f |= 1;
  q6->f ^= 1;
  v6.f &= 1;
  v6.f += k;
  r6[3] = q6->f;
  r7[0] = v7.f;
  v7.f = 1;
  r7[1] = q7->f;
  q7->f = 0;
  r7[2] = v7.f;
  v7.f = k;
  q7->f += 3;
  v7.f |= 1;
  q7->f ^= 1;
  v7.f &= 1;
  v7.f += k;
  r7[3] = q7->f;
  r8[0] = v8.f;
  v8.f = 3;
  r8[1] = q8->f;
  q8->f = 0;
  r8[2] = v8.f;
  v8.f = k;
  q8->f += 3;
  v8.f |= 2;
  q8->f ^= 1;
  v8.f &= 1;
  v8.f += k;
  r8[3] = q8->f;
}
/* EXPECT _r0:4 = 0x01000100 */
/* EXPECT _v0:1 = 0xB7 */
/* EXPECT _r1:4 = 0x01000101 */
/* EXPECT _v1:1 = 0x0E */
/* EXPECT _r2:4 = 0x01000101 */
/* EXPECT _v2:1 = 0x75 */
/* EXPECT _r3:4 = 0x01000101 */
/* EXPECT _v3:1 = 0x0F */
/* EXPECT _r4:4 = 0x01000100 */
/* EXPECT _v4:1 = 0xD7 */
/* EXPECT _r5:4 = 0x01000101 */
/* EXPECT _v5:1 = 0xBA */
/* EXPECT _r6:4 = 0x01000100 */
/* EXPECT _v6:1 = 0x61 */
/* EXPECT _r7:4 = 0x01000101 */
/* EXPECT _v7:1 = 0xD9 */
/* EXPECT _r8:4 = 0x00000300 */
/* EXPECT _v8:1 = 0x9C */
