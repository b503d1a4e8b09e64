/* Structure copies between objects (sizes 1 to 12), a union copy and a
   copy into a member structure; the values are the byte index plus a
   base of three times the size. */
struct S1 { unsigned char b[1]; } a1 = {{3}}, c1;
struct S3 { unsigned char b[3]; } a3 = {{9, 10, 11}}, c3;
struct S5 { unsigned char b[5]; } a5 = {{15, 16, 17, 18, 19}}, c5;
struct S7 { unsigned char b[7]; } a7 = {{21, 22, 23, 24, 25, 26, 27}}, c7;
struct S12 { unsigned char b[12]; } a12 = {{36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}}, c12;
union U { unsigned long l; unsigned char b[4]; } ua = {0x11223344UL}, ub;
struct In { unsigned char x; struct S3 s; unsigned char y; } in = {9, {{0, 0, 0}}, 8};
void main(void) {
  c1 = a1;
  c3 = a3;
  c5 = a5;
  c7 = a7;
  c12 = a12;
  ub = ua;
  in.s = a3;
}
/* EXPECT _c1:1 = 0x3 */
/* EXPECT _c3:3 = 0xB0A09 */
/* EXPECT _c5:5 = 0x131211100F */
/* EXPECT _c7:7 = 0x1B1A1918171615 */
/* EXPECT _c12:8 = 0x2B2A292827262524 */
/* EXPECT _c12+4:8 = 0x2F2E2D2C2B2A2928 */
/* EXPECT _ub:4 = 0x11223344 */
/* EXPECT _in:5 = 0x080B0A0909 */
