/* Structure copies of 21 to 30 bytes by name and through pointers (written
   by gencopies.py); the bytes after each copy keep their values. */
struct S21 { unsigned char b[21]; };
struct S22 { unsigned char b[22]; };
struct S23 { unsigned char b[23]; };
struct S24 { unsigned char b[24]; };
struct S25 { unsigned char b[25]; };
struct S26 { unsigned char b[26]; };
struct S27 { unsigned char b[27]; };
struct S28 { unsigned char b[28]; };
struct S29 { unsigned char b[29]; };
struct S30 { unsigned char b[30]; };
union U {
  /* Must stay longer than the largest structure: 30 bytes leave raw[30] to raw[39] as the guard
     area. */
  unsigned char raw[40];
  struct S21 s21;
  struct S22 s22;
  struct S23 s23;
  struct S24 s24;
  struct S25 s25;
  struct S26 s26;
  struct S27 s27;
  struct S28 s28;
  struct S29 s29;
  struct S30 s30;
};
union U src, dst;
unsigned char fails, firstsize, i;
void fill(void) {
  for (i = 0; i < 40; i++) {
    /* The products pass 255 from i = 37 on (260 is stored as 4), beyond the largest copy. The
       copied values are all distinct, so a byte taken from the wrong offset shows too. */
    src.raw[i] = (unsigned char)(i * 7 + 1);
    dst.raw[i] = (unsigned char)(0xA0 ^ i);
  }
}
/* size must equal that of the structure just copied: a smaller value would report good bytes as
   overrun, a larger one would report untouched bytes as missing. */
void check(unsigned char size) {
  for (i = 0; i < 40; i++) {
    unsigned char want = i < size ? (unsigned char)(i * 7 + 1) : (unsigned char)(0xA0 ^ i);
    if (dst.raw[i] != want) {
      fails++;
      /* Keeps the smallest failing size, since main tries the sizes in ascending order. */
      if (firstsize == 0)
        firstsize = size;
      return;
    }
  }
}
struct S21 *p21 = &dst.s21, *q21 = &src.s21;
struct S22 *p22 = &dst.s22, *q22 = &src.s22;
struct S23 *p23 = &dst.s23, *q23 = &src.s23;
struct S24 *p24 = &dst.s24, *q24 = &src.s24;
struct S25 *p25 = &dst.s25, *q25 = &src.s25;
struct S26 *p26 = &dst.s26, *q26 = &src.s26;
struct S27 *p27 = &dst.s27, *q27 = &src.s27;
struct S28 *p28 = &dst.s28, *q28 = &src.s28;
struct S29 *p29 = &dst.s29, *q29 = &src.s29;
struct S30 *p30 = &dst.s30, *q30 = &src.s30;
void main(void) {
  fill();
  dst.s21 = src.s21;
  check(21);
  /* Puts the 0xA0 ^ i pattern back over the 21 bytes just copied, so that the pointer form has to
     store them itself. */
  fill();
  *p21 = *q21;
  check(21);
  fill();
  dst.s22 = src.s22;
  check(22);
  fill();
  *p22 = *q22;
  check(22);
  fill();
  dst.s23 = src.s23;
  check(23);
  fill();
  *p23 = *q23;
  check(23);
  fill();
  dst.s24 = src.s24;
  check(24);
  fill();
  *p24 = *q24;
  check(24);
  fill();
  dst.s25 = src.s25;
  check(25);
  fill();
  *p25 = *q25;
  check(25);
  fill();
  dst.s26 = src.s26;
  check(26);
  fill();
  *p26 = *q26;
  check(26);
  fill();
  dst.s27 = src.s27;
  check(27);
  fill();
  *p27 = *q27;
  check(27);
  fill();
  dst.s28 = src.s28;
  check(28);
  fill();
  *p28 = *q28;
  check(28);
  fill();
  dst.s29 = src.s29;
  check(29);
  fill();
  *p29 = *q29;
  check(29);
  fill();
  dst.s30 = src.s30;
  check(30);
  fill();
  *p30 = *q30;
  /* raw[29] must be 204 and raw[30] must still be 0xBE. */
  check(30);
}
/* EXPECT _fails = 0 */
/* EXPECT _firstsize = 0 */
