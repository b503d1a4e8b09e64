/* Objects placed in bank 15, read, stored and changed by every byte and
   word form of the first rule stage.  Under the bsr15 erratum
   (errata_matrix.py) no movlb selects bank 15 and every access of these
   objects is a movff; codegen18.y18bank15.* run it on K18B15 (K18BIG with
   RAM in bank 15, y18/bank15chip) with and without it: the same RAM.
   cs spans banks 14 and 15: under the erratum both its bytes are movff
   copies too (a per-byte selection would select bank 15 for its high
   byte). */
unsigned char cb @ 0xF10;
unsigned char cc @ 0xF11;
unsigned int cw @ 0xF20;
unsigned int cx @ 0xF22;
unsigned int cs @ 0xEFF;
unsigned char a, r1, r2, r3;
unsigned int w, v1, v2, v3;
void main(void) {
  a = 0x0C;
  w = 0x1234;
  cb = 5;
  cb += a;   /* 0x11 */
  cb++;      /* 0x12 */
  cb -= 2;   /* 0x10 */
  cb |= 0x81; /* 0x91 */
  cb &= 0xF3; /* 0x91 */
  cb ^= a;   /* 0x9D */
  cc = cb;
  cc--;      /* 0x9C */
  r1 = cb + cc; /* 0x39 */
  cw = 300;
  cw += w;   /* 0x1360 */
  cw++;      /* 0x1361 */
  cw -= 0x0101; /* 0x1260 */
  cw |= 0x8001; /* 0x9261 */
  cw &= 0xF0FF; /* 0x9061 */
  cw ^= w;   /* 0x8255 */
  cx = cw;
  cx--;      /* 0x8254 */
  v1 = cw + cx; /* 0x04A9 */
  v2 = cw;
  if (cb == 0x9D) r2 = 1;
  if (cw == v2) r3 = 2;
  if (cx != cw) r3 += 4;
  cs = 0x0102;
  cs += w;   /* 0x1336 */
  cs |= 0x8000; /* 0x9336 */
  cs--;      /* 0x9335 */
  cs ^= cx;  /* 0x1161 */
  v3 = cs + cx; /* 0x93B5 */
  if (cs == 0x1161) r2 += 2;
  if (cs != v3) r3 += 8;
}
/* EXPECT _cb:1 = 0x9D */
/* EXPECT _cc:1 = 0x9C */
/* EXPECT _r1:1 = 0x39 */
/* EXPECT _cw:2 = 0x8255 */
/* EXPECT _cx:2 = 0x8254 */
/* EXPECT _v1:2 = 0x04A9 */
/* EXPECT _v2:2 = 0x8255 */
/* EXPECT _cs:2 = 0x1161 */
/* EXPECT _v3:2 = 0x93B5 */
/* EXPECT _r2:1 = 3 */
/* EXPECT _r3:1 = 14 */
