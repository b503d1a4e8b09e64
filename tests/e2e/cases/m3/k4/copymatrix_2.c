/* Structure copies of 11 to 20 bytes by name and through pointers (written
   by gencopies.py); the bytes after each copy keep their values. */
struct S11 { unsigned char b[11]; };
struct S12 { unsigned char b[12]; };
struct S13 { unsigned char b[13]; };
struct S14 { unsigned char b[14]; };
struct S15 { unsigned char b[15]; };
struct S16 { unsigned char b[16]; };
struct S17 { unsigned char b[17]; };
struct S18 { unsigned char b[18]; };
struct S19 { unsigned char b[19]; };
struct S20 { unsigned char b[20]; };
union U {
  /* Every member starts at offset 0, so raw[0] to raw[n - 1] are the bytes of the n-byte
     structure; even after the 20-byte one, 20 bytes remain to show an overrun. */
  unsigned char raw[40];
  struct S11 s11;
  struct S12 s12;
  struct S13 s13;
  struct S14 s14;
  struct S15 s15;
  struct S16 s16;
  struct S17 s17;
  struct S18 s18;
  struct S19 s19;
  struct S20 s20;
};
union U src, dst;
unsigned char fails, firstsize, i;
/* Resets both unions in full, so each copy is judged independently of those before it. */
void fill(void) {
  for (i = 0; i < 40; i++) {
    src.raw[i] = (unsigned char)(i * 7 + 1);
    dst.raw[i] = (unsigned char)(0xA0 ^ i);
  }
}
/* Expects source bytes below size and the target's own fill from there on. With size 16, raw[15]
   must be 106 and raw[16] must still be 0xB0. */
void check(unsigned char size) {
  for (i = 0; i < 40; i++) {
    unsigned char want = i < size ? (unsigned char)(i * 7 + 1) : (unsigned char)(0xA0 ^ i);
    if (dst.raw[i] != want) {
      fails++;
      /* 0 can stand for no failure because no structure here has size 0; later failures leave the
         first size in place. */
      if (firstsize == 0)
        firstsize = size;
      /* Stops at the first wrong byte, so fails counts failed copies, not bytes; 20 checks cannot
         wrap it. */
      return;
    }
  }
}
/* The pointers are set by their initialisers and never reassigned; fill changes only the bytes
   they point to. */
struct S11 *p11 = &dst.s11, *q11 = &src.s11;
struct S12 *p12 = &dst.s12, *q12 = &src.s12;
struct S13 *p13 = &dst.s13, *q13 = &src.s13;
struct S14 *p14 = &dst.s14, *q14 = &src.s14;
struct S15 *p15 = &dst.s15, *q15 = &src.s15;
struct S16 *p16 = &dst.s16, *q16 = &src.s16;
struct S17 *p17 = &dst.s17, *q17 = &src.s17;
struct S18 *p18 = &dst.s18, *q18 = &src.s18;
struct S19 *p19 = &dst.s19, *q19 = &src.s19;
struct S20 *p20 = &dst.s20, *q20 = &src.s20;
void main(void) {
  fill();
  dst.s11 = src.s11;
  check(11);
  fill();
  *p11 = *q11;
  check(11);
  fill();
  dst.s12 = src.s12;
  check(12);
  fill();
  *p12 = *q12;
  check(12);
  fill();
  dst.s13 = src.s13;
  check(13);
  fill();
  *p13 = *q13;
  check(13);
  fill();
  dst.s14 = src.s14;
  check(14);
  fill();
  *p14 = *q14;
  check(14);
  fill();
  dst.s15 = src.s15;
  check(15);
  fill();
  *p15 = *q15;
  check(15);
  fill();
  dst.s16 = src.s16;
  check(16);
  fill();
  *p16 = *q16;
  check(16);
  fill();
  dst.s17 = src.s17;
  check(17);
  fill();
  *p17 = *q17;
  check(17);
  fill();
  dst.s18 = src.s18;
  check(18);
  fill();
  *p18 = *q18;
  check(18);
  fill();
  dst.s19 = src.s19;
  check(19);
  fill();
  *p19 = *q19;
  check(19);
  fill();
  dst.s20 = src.s20;
  check(20);
  fill();
  *p20 = *q20;
  check(20);
}
/* EXPECT _fails = 0 */
/* EXPECT _firstsize = 0 */
