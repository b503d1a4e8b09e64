/* Bit-fields (written by genbits.py), width@offset: 3@3, 3@4, 3@5, 4@0, 4@1, 4@2, 4@3, 4@4, 5@0.
   Each is read, set, cleared, assigned and changed directly and through
   a pointer; the rest of its byte keeps its bits. */
unsigned char k = 183;
struct T0 { unsigned lo : 3; unsigned f : 3; unsigned hi : 2; };
struct T0 v0 = {7, 3, 0}, *q0 = &v0;
unsigned char r0[4];
struct T1 { unsigned lo : 4; unsigned f : 3; unsigned hi : 1; };
struct T1 v1 = {13, 3, 1}, *q1 = &v1;
unsigned char r1[4];
struct T2 { unsigned lo : 5; unsigned f : 3; };
struct T2 v2 = {2, 4}, *q2 = &v2;
unsigned char r2[4];
struct T3 { unsigned f : 4; unsigned hi : 4; };
struct T3 v3 = {14, 1}, *q3 = &v3;
unsigned char r3[4];
struct T4 { unsigned lo : 1; unsigned f : 4; unsigned hi : 3; };
struct T4 v4 = {0, 3, 6}, *q4 = &v4;
unsigned char r4[4];
struct T5 { unsigned lo : 2; unsigned f : 4; unsigned hi : 2; };
struct T5 v5 = {1, 5, 1}, *q5 = &v5;
unsigned char r5[4];
struct T6 { unsigned lo : 3; unsigned f : 4; unsigned hi : 1; };
struct T6 v6 = {6, 3, 1}, *q6 = &v6;
unsigned char r6[4];
struct T7 { unsigned lo : 4; unsigned f : 4; };
struct T7 v7 = {5, 9}, *q7 = &v7;
unsigned char r7[4];
struct T8 { unsigned f : 5; unsigned hi : 3; };
struct T8 v8 = {3, 6}, *q8 = &v8;
unsigned char r8[4];
void main(void) {
  r0[0] = v0.f;
  v0.f = 7;
  r0[1] = q0->f;
  q0->f = 0;
  r0[2] = v0.f;
  v0.f = k;
  q0->f += 3;
  v0.f |= 4;
  q0->f ^= 5;
  v0.f &= 5;
  v0.f += k;
  r0[3] = q0->f;
  r1[0] = v1.f;
  v1.f = 7;
  r1[1] = q1->f;
  q1->f = 0;
  r1[2] = v1.f;
  v1.f = k;
  q1->f += 3;
  v1.f |= 4;
  q1->f ^= 5;
  v1.f &= 5;
  v1.f += k;
  r1[3] = q1->f;
  r2[0] = v2.f;
  v2.f = 7;
  r2[1] = q2->f;
  q2->f = 0;
  r2[2] = v2.f;
  v2.f = k;
  q2->f += 3;
  v2.f |= 4;
  q2->f ^= 5;
  v2.f &= 5;
  v2.f += k;
  r2[3] = q2->f;
  r3[0] = v3.f;
  v3.f = 15;
  r3[1] = q3->f;
  q3->f = 0;
  r3[2] = v3.f;
  v3.f = k;
  q3->f += 3;
  v3.f |= 8;
  q3->f ^= 5;
  v3.f &= 13;
  v3.f += k;
  r3[3] = q3->f;
  r4[0] = v4.f;
  v4.f = 15;
  r4[1] = q4->f;
  q4->f = 0;
  r4[2] = v4.f;
  v4.f = k;
  q4->f += 3;
  v4.f |= 8;
  q4->f ^= 5;
  v4.f &= 13;
  v4.f += k;
  r4[3] = q4->f;
  r5[0] = v5.f;
  v5.f = 15;
  r5[1] = q5->f;
  q5->f = 0;
  r5[2] = v5.f;
  v5.f = k;
  q5->f += 3;
  v5.f |= 8;
  q5->f ^= 5;
  v5.f &= 13;
  v5.f += k;
  r5[3] = q5->f;
  r6[0] = v6.f;
  v6.f = 15;
  r6[1] = q6->f;
  q6->f = 0;
  r6[2] = v6.f;
  v6.f = k;
  q6->f += 3;
  v6.f |= 8;
  q6->f ^= 5;
  v6.f &= 13;
  v6.f += k;
  r6[3] = q6->f;
  r7[0] = v7.f;
  v7.f = 15;
  r7[1] = q7->f;
  q7->f = 0;
  r7[2] = v7.f;
  v7.f = k;
  q7->f += 3;
  v7.f |= 8;
  q7->f ^= 5;
  v7.f &= 13;
  v7.f += k;
  r7[3] = q7->f;
  r8[0] = v8.f;
  v8.f = 31;
  r8[1] = q8->f;
  q8->f = 0;
  r8[2] = v8.f;
  v8.f = k;
  q8->f += 3;
  v8.f |= 16;
  q8->f ^= 5;
  v8.f &= 13;
  v8.f += k;
  r8[3] = q8->f;
}
/* EXPECT _r0:4 = 0x00000703 */
/* EXPECT _v0:1 = 0x07 */
/* EXPECT _r1:4 = 0x00000703 */
/* EXPECT _v1:1 = 0x8D */
/* EXPECT _r2:4 = 0x00000704 */
/* EXPECT _v2:1 = 0x02 */
/* EXPECT _r3:4 = 0x04000F0E */
/* EXPECT _v3:1 = 0x14 */
/* EXPECT _r4:4 = 0x04000F03 */
/* EXPECT _v4:1 = 0xC8 */
/* EXPECT _r5:4 = 0x04000F05 */
/* EXPECT _v5:1 = 0x51 */
/* EXPECT _r6:4 = 0x04000F03 */
/* EXPECT _v6:1 = 0xA6 */
/* EXPECT _r7:4 = 0x04000F09 */
/* EXPECT _v7:1 = 0x45 */
/* EXPECT _r8:4 = 0x04001F03 */
/* EXPECT _v8:1 = 0xC4 */
