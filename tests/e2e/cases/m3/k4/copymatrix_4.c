/* Structure copies of 31 to 40 bytes by name and through pointers (written
   by gencopies.py); the bytes after each copy keep their values. */
struct S31 { unsigned char b[31]; };
struct S32 { unsigned char b[32]; };
struct S33 { unsigned char b[33]; };
struct S34 { unsigned char b[34]; };
struct S35 { unsigned char b[35]; };
struct S36 { unsigned char b[36]; };
struct S37 { unsigned char b[37]; };
struct S38 { unsigned char b[38]; };
struct S39 { unsigned char b[39]; };
struct S40 { unsigned char b[40]; };
/* Every member starts at offset 0, so raw shows the bytes of whichever structure was copied, and
   the tail beyond it. */
union U {
  unsigned char raw[40];
  struct S31 s31;
  struct S32 s32;
  struct S33 s33;
  struct S34 s34;
  struct S35 s35;
  struct S36 s36;
  struct S37 s37;
  struct S38 s38;
  struct S39 s39;
  struct S40 s40;
};
union U src, dst;
unsigned char fails, firstsize, i;
/* The two patterns differ in the lowest bit at every index (7i + 1 has the opposite parity to i,
   0xA0 ^ i the same), so a byte left out or copied too many cannot match by chance. */
void fill(void) {
  for (i = 0; i < 40; i++) {
    src.raw[i] = (unsigned char)(i * 7 + 1);
    dst.raw[i] = (unsigned char)(0xA0 ^ i);
  }
}
void check(unsigned char size) {
  for (i = 0; i < 40; i++) {
    /* For size 31, index 30 must hold 211 from src and index 31 must still hold 0xBF from fill. */
    unsigned char want = i < size ? (unsigned char)(i * 7 + 1) : (unsigned char)(0xA0 ^ i);
    if (dst.raw[i] != want) {
      fails++;
      /* Zero means no failure yet, which works because no size passed in is 0; later failures
         leave the first size in place. */
      if (firstsize == 0)
        firstsize = size;
      /* Stopping at the first wrong byte makes fails count copies, not bytes. */
      return;
    }
  }
}
struct S31 *p31 = &dst.s31, *q31 = &src.s31;
struct S32 *p32 = &dst.s32, *q32 = &src.s32;
struct S33 *p33 = &dst.s33, *q33 = &src.s33;
struct S34 *p34 = &dst.s34, *q34 = &src.s34;
struct S35 *p35 = &dst.s35, *q35 = &src.s35;
struct S36 *p36 = &dst.s36, *q36 = &src.s36;
struct S37 *p37 = &dst.s37, *q37 = &src.s37;
struct S38 *p38 = &dst.s38, *q38 = &src.s38;
struct S39 *p39 = &dst.s39, *q39 = &src.s39;
struct S40 *p40 = &dst.s40, *q40 = &src.s40;
void main(void) {
  fill();
  dst.s31 = src.s31;
  check(31);
  /* Without this refill dst would still hold the result of the copy by name, and a pointer copy
     that did nothing would pass. */
  fill();
  *p31 = *q31;
  check(31);
  fill();
  dst.s32 = src.s32;
  check(32);
  fill();
  *p32 = *q32;
  check(32);
  fill();
  dst.s33 = src.s33;
  check(33);
  fill();
  *p33 = *q33;
  check(33);
  fill();
  dst.s34 = src.s34;
  check(34);
  fill();
  *p34 = *q34;
  check(34);
  fill();
  dst.s35 = src.s35;
  check(35);
  fill();
  *p35 = *q35;
  check(35);
  fill();
  dst.s36 = src.s36;
  check(36);
  fill();
  *p36 = *q36;
  check(36);
  fill();
  dst.s37 = src.s37;
  check(37);
  fill();
  *p37 = *q37;
  check(37);
  fill();
  dst.s38 = src.s38;
  check(38);
  fill();
  *p38 = *q38;
  check(38);
  fill();
  dst.s39 = src.s39;
  check(39);
  fill();
  *p39 = *q39;
  check(39);
  fill();
  /* At 40 bytes the copy fills the whole union, so check has no tail left to compare. */
  dst.s40 = src.s40;
  check(40);
  fill();
  *p40 = *q40;
  check(40);
}
/* EXPECT _fails = 0 */
/* EXPECT _firstsize = 0 */
