/* Bit-fields declared with a byte type (unsigned char f : n): read, set,
   cleared, assigned and changed by compounds of constants and of a
   variable, directly, through a pointer at member offset 0, through a
   pointer at a nonzero member offset and by a computed index; the other
   fields of the byte and the byte before keep their values. */
struct a { unsigned char f1 : 3, f2 : 4, f3 : 1; } s = {5, 9, 1}, *sp = &s;
struct b { unsigned char pad; unsigned char f1 : 3, f2 : 4, f3 : 1; } bs[2] = {{0x11, 1, 2, 0}, {0x22, 3, 4, 1}}, *bp;
unsigned char i = 1, k = 6, r[8];
void main(void) {
  bp = &bs[1];
  r[0] = s.f2;          /* 9 */
  r[1] = sp->f1;        /* 5 */
  r[2] = bp->f2;        /* 4 */
  r[3] = bs[i].f1;      /* 3 */
  s.f2 = k;             /* 6 */
  s.f1 += k;            /* (5 + 6) & 7 = 3 */
  sp->f2 |= 9;          /* 6 | 9 = 15 */
  sp->f1 -= 1;          /* 2 */
  sp->f3 ^= 1;          /* 0 */
  bp->f2 = 5;           /* the byte of bs[1]: f1 3, f2 5, f3 1 */
  bp->f1 ^= k;          /* 3 ^ 6 = 5 */
  bp->f2 += 14;         /* (5 + 14) & 15 = 3 */
  bs[i - 1].f1 = 2;     /* bs[0]: f1 2 */
  bs[i - 1].f2 = 15;    /* f2 15 */
  bs[i - 1].f2 &= k;    /* 15 & 6 = 6 */
  bs[i - 1].f3 = 1;
  bs[i - 1].f3 = 0;
  bs[i - 1].f1 -= k;    /* (2 - 6) & 7 = 4 */
  r[4] = s.f1 + s.f2;   /* 2 + 15 */
  r[5] = bp->f1;        /* 5 */
  r[6] = bs[i].f2;      /* 3 */
  r[7] = bs[0].f1 | bs[0].f2 << 3; /* 4 | 48 */
}
/* EXPECT _s:1 = 0x7A */
/* EXPECT _bs:4 = 0x9D223411 */
/* EXPECT _r:8 = 0x3403051103040509 */
