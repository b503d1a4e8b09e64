/* Compound assignments and steps of bytes through a one-byte pointer
   into banks 2 and 3 (IRP set) and a two-byte pointer that reaches
   banks 1 and 2 (IRP set and cleared), at constant and computed
   indexes, as statements and as values. */
unsigned char g[4] @ 0x124;
signed char h[3] @ 0x1A4;
unsigned char b1[3] @ 0xA6;
unsigned char *pg;       /* bank 2 only: one byte */
signed char *ph;         /* bank 3 only: one byte */
unsigned char *pw;       /* banks 1 and 2: two bytes */
unsigned char i, k = 3, sel = 1;
unsigned char r0, r1, r2, r3, r4;
signed char s0, s1;
void main(void) {
  for (i = 0; i < 4; i++)
    g[i] = 0x10 * (i + 1);
  h[0] = -1;
  h[1] = 5;
  h[2] = 127;
  b1[0] = 1;
  b1[1] = 2;
  b1[2] = 3;
  pg = g;
  *pg ^= 0x0F;       /* 0x1F */
  pg[1] += k;        /* 0x23 */
  i = 2;
  pg[i]--;           /* 0x2F */
  r0 = ++pg[3];      /* 0x41 */
  r1 = (pg[i] |= 0x80); /* 0xAF */
  ph = h;
  (*ph)++;           /* 0 */
  s0 = (ph[1] -= 9); /* -4 */
  i = 2;
  s1 = ph[i]++;      /* 127, then -128 */
  pw = b1;
  if (sel == 2)
    pw = g;
  *pw += 0x20;       /* b1[0] 0x21 */
  i = 1;
  pw[i] &= 0xFE;     /* 2 */
  r2 = --pw[2];      /* 2 */
  pw = &g[1];
  if (sel == 2)
    pw = b1;
  *pw -= 0x13;       /* g[1] 0x10 */
  pw[1] ^= 0xFF;     /* g[2] 0x50 */
  r3 = (pw[2] += k); /* g[3] 0x44 */
  r4 = (*pw)--;      /* 0x10, g[1] 0x0F */
}
/* EXPECT _g:4 = 0x44500F1F */
/* EXPECT _h:3 = 0x80FC00 */
/* EXPECT _b1:3 = 0x020221 */
/* EXPECT _r0 = 0x41 */
/* EXPECT _r1 = 0xAF */
/* EXPECT _r2 = 0x02 */
/* EXPECT _r3 = 0x44 */
/* EXPECT _r4 = 0x10 */
/* EXPECT _s0 = 0xFC */
/* EXPECT _s1 = 0x7F */
