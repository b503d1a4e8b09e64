/* Bit objects: set, cleared, copied from another bit, given the low bit
   of a byte or a word, tested, and read as numbers; ten of them, so they
   span two bytes, and each write leaves the others as they were. */
bit b0, b1, b2, b3, b4, b5, b6, b7, b8, b9;
unsigned char v[4] = {6, 7, 0xFE, 0x81};
unsigned int w = 0x0103;
unsigned char i, n, t0, t1, t2, t3, r8, r9;
unsigned int wsum, pk;
void main(void) {
  b1 = 1;
  b3 = 1;
  b8 = 1;
  b9 = b8;
  b0 = v[0];      /* 6: low bit 0 */
  b2 = v[1];      /* 7: 1 */
  b4 = v[2];      /* 0xFE: 0 */
  b5 = v[3];      /* 0x81: 1 */
  b6 = w;         /* 0x0103: 1 */
  b7 = b4;
  b3 = 0;
  n = 0;
  for (i = 0; i < 4; i++)
    if (v[i] & 1) n++;
  if (b1) t0 = 1;
  if (!b3) t1 = 1;
  if (b4) t2 = 1;
  if (b9 != 0) t3 = 1;
  r8 = b8 + b9 + b2;
  wsum = b5;
  wsum += b6;
  r9 = b0 | b7;
  pk = 0;
  if (b0) pk |= 0x001;
  if (b1) pk |= 0x002;
  if (b2) pk |= 0x004;
  if (b3) pk |= 0x008;
  if (b4) pk |= 0x010;
  if (b5) pk |= 0x020;
  if (b6) pk |= 0x040;
  if (b7) pk |= 0x080;
  if (b8) pk |= 0x100;
  if (b9) pk |= 0x200;
}
/* EXPECT _n = 2 */
/* EXPECT _t0 = 1 */
/* EXPECT _t1 = 1 */
/* EXPECT _t2 = 0 */
/* EXPECT _t3 = 1 */
/* EXPECT _r8 = 3 */
/* EXPECT _wsum:2 = 2 */
/* EXPECT _r9 = 0 */
/* EXPECT _pk:2 = 0x0366 */
