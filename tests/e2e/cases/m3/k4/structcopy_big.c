/* Structure copies of 20 and 40 bytes on the four-bank chip (the
   objects fill more than one bank); the values are the byte index plus
   a base of three times the size. */
struct S2 { unsigned char b[2]; } a2 = {{6, 7}}, c2;
struct S20 { unsigned char b[20]; } a20 = {{60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79}}, c20;
struct S40 { unsigned char b[40]; } a40 = {{120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159}}, c40;
union U { unsigned long l; unsigned char b[4]; } ua = {0x11223344UL}, ub;
unsigned char last20, last40;
void main(void) {
  c2 = a2;
  c20 = a20;
  c40 = a40;
  last20 = c20.b[19];
  last40 = c40.b[39];
  ub = ua;
}
/* EXPECT _c2:2 = 0x706 */
/* EXPECT _c20:8 = 0x434241403F3E3D3C */
/* EXPECT _c40:8 = 0x7F7E7D7C7B7A7978 */
/* EXPECT _last20 = 79 */
/* EXPECT _last40 = 159 */
/* EXPECT _ub:4 = 0x11223344 */
