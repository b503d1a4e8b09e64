/* Structure copies of 1 to 10 bytes by name and through pointers (written
   by gencopies.py); the bytes after each copy keep their values. */
struct S1 { unsigned char b[1]; };
struct S2 { unsigned char b[2]; };
struct S3 { unsigned char b[3]; };
struct S4 { unsigned char b[4]; };
struct S5 { unsigned char b[5]; };
struct S6 { unsigned char b[6]; };
struct S7 { unsigned char b[7]; };
struct S8 { unsigned char b[8]; };
struct S9 { unsigned char b[9]; };
struct S10 { unsigned char b[10]; };
union U {
  /* Spans the whole union, so bytes beyond the copied structure can be inspected; the largest
     member, 10 bytes, still leaves 30 of them. */
  unsigned char raw[40];
  struct S1 s1;
  struct S2 s2;
  struct S3 s3;
  struct S4 s4;
  struct S5 s5;
  struct S6 s6;
  struct S7 s7;
  struct S8 s8;
  struct S9 s9;
  struct S10 s10;
};
union U src, dst;
/* i is shared by fill and check, so neither may call the other from inside its loop. */
unsigned char fails, firstsize, i;
void fill(void) {
  for (i = 0; i < 40; i++) {
    src.raw[i] = (unsigned char)(i * 7 + 1);
    /* The low bit of i * 7 + 1 is the opposite of that of i, while 0xA0 ^ i keeps it, so source
       and target differ at every index and a byte left uncopied or copied in excess shows. */
    dst.raw[i] = (unsigned char)(0xA0 ^ i);
  }
}
void check(unsigned char size) {
  for (i = 0; i < 40; i++) {
    /* For size 3, raw[2] must be 15 from the source and raw[3] must still be 0xA3. */
    unsigned char want = i < size ? (unsigned char)(i * 7 + 1) : (unsigned char)(0xA0 ^ i);
    if (dst.raw[i] != want) {
      fails++;
      if (firstsize == 0)
        firstsize = size;
      return;
    }
  }
}
struct S1 *p1 = &dst.s1, *q1 = &src.s1;
struct S2 *p2 = &dst.s2, *q2 = &src.s2;
struct S3 *p3 = &dst.s3, *q3 = &src.s3;
struct S4 *p4 = &dst.s4, *q4 = &src.s4;
struct S5 *p5 = &dst.s5, *q5 = &src.s5;
struct S6 *p6 = &dst.s6, *q6 = &src.s6;
struct S7 *p7 = &dst.s7, *q7 = &src.s7;
struct S8 *p8 = &dst.s8, *q8 = &src.s8;
struct S9 *p9 = &dst.s9, *q9 = &src.s9;
struct S10 *p10 = &dst.s10, *q10 = &src.s10;
void main(void) {
  fill();
  dst.s1 = src.s1;
  check(1);
  /* Without this refill the target would still hold the result of the copy by name, and a pointer
     copy that stored nothing would pass. */
  fill();
  *p1 = *q1;
  check(1);
  fill();
  dst.s2 = src.s2;
  check(2);
  fill();
  *p2 = *q2;
  check(2);
  fill();
  dst.s3 = src.s3;
  check(3);
  fill();
  *p3 = *q3;
  check(3);
  fill();
  dst.s4 = src.s4;
  check(4);
  fill();
  *p4 = *q4;
  check(4);
  fill();
  dst.s5 = src.s5;
  check(5);
  fill();
  *p5 = *q5;
  check(5);
  fill();
  dst.s6 = src.s6;
  check(6);
  fill();
  *p6 = *q6;
  check(6);
  fill();
  dst.s7 = src.s7;
  check(7);
  fill();
  *p7 = *q7;
  check(7);
  fill();
  dst.s8 = src.s8;
  check(8);
  fill();
  *p8 = *q8;
  check(8);
  fill();
  dst.s9 = src.s9;
  check(9);
  fill();
  *p9 = *q9;
  check(9);
  fill();
  dst.s10 = src.s10;
  check(10);
  fill();
  *p10 = *q10;
  /* raw[9] must be 64 and raw[10] must still be 0xAA. */
  check(10);
}
/* EXPECT _fails = 0 */
/* EXPECT _firstsize = 0 */
