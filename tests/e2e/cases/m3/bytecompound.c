/* Compound assignments, increments and decrements of the byte a
   one-byte data pointer designates, at a constant and at a computed
   index, for unsigned char and char, as statements and as values. */
unsigned char a[5] = {0x10, 0x20, 0x30, 0x40, 0x50};
signed char c[4] = {-3, 0, 100, -128};
unsigned char *p;
signed char *q;
unsigned char i, k = 7;
unsigned char r0, r1, r2, r3, r4, r5, r6, r7, r8, r9;
signed char s0, s1, s2, s3, s4;
void main(void) {
  p = a;
  *p ^= 1;           /* 0x11 */
  p[3] |= 4;         /* 0x44 */
  *p += 5;           /* 0x16 */
  (*p)++;            /* 0x17 */
  *p &= 0xF0;        /* 0x10 */
  *p -= 2;           /* 0x0E */
  r0 = a[0];
  i = 1;
  p[i] += k;         /* 0x27 */
  p[i]--;            /* 0x26 */
  --p[i];            /* 0x25 */
  ++p[i];            /* 0x26 */
  p[i] ^= 0xFF;      /* 0xD9 */
  p[i + 1] -= 0x31;  /* 0xFF */
  p[i + 3] &= k;     /* 0x50 & 7 = 0 */
  r1 = (*p)++;       /* 0x0E, a[0] 0x0F */
  r2 = ++*p;         /* 0x10 */
  r3 = (*p)--;       /* 0x10, a[0] 0x0F */
  r4 = --*p;         /* 0x0E */
  r5 = (*p += 0xF5); /* 0x03 */
  r9 = (*p ^= k);    /* 0x04 */
  r6 = (p[3] |= 0x81); /* 0xC5 */
  r7 = (p[i] &= 0x0F); /* 0x09 */
  r8 = (p[i] -= 0x0A); /* 0xFF */
  q = c;
  *q += 4;           /* 1 */
  q[1]--;            /* -1 */
  i = 2;
  q[i] += 30;        /* -126 */
  s0 = q[i]++;       /* -126, then -125 */
  s1 = --q[1];       /* -2 */
  s2 = (q[3] -= 1);  /* 127 */
  s3 = ++q[3];       /* -128 */
  s4 = (*q ^= -1);   /* -2 */
}
/* EXPECT _a:5 = 0x00C5FFFF04 */
/* EXPECT _r0 = 0x0E */
/* EXPECT _r1 = 0x0E */
/* EXPECT _r2 = 0x10 */
/* EXPECT _r3 = 0x10 */
/* EXPECT _r4 = 0x0E */
/* EXPECT _r5 = 0x03 */
/* EXPECT _r6 = 0xC5 */
/* EXPECT _r7 = 0x09 */
/* EXPECT _r8 = 0xFF */
/* EXPECT _r9 = 0x04 */
/* EXPECT _c:4 = 0x8083FEFE */
/* EXPECT _s0 = 0x82 */
/* EXPECT _s1 = 0xFE */
/* EXPECT _s2 = 0x7F */
/* EXPECT _s3 = 0x80 */
/* EXPECT _s4 = 0xFE */
