/* One-byte pointers next to two-byte ones: a one-byte pointer stored
   into a two-byte one keeps its bank pair (IRP), compares between the
   widths, null tests and casts to integers give the two-byte value. */
unsigned char h[4] @ 0xA4;
unsigned char g[4] @ 0x122;
unsigned char a[4] = {11, 12, 13, 14};
unsigned char *ph;       /* bank 1 only: one byte */
unsigned char *pg;       /* bank 2 only: one byte */
unsigned char *pw;       /* banks 0..2: two bytes */
unsigned char i, rh, rg, ra, eq1, eq2, ne1, nul1, nul2, s;
unsigned int ih, ig;
unsigned char hg;
void main(void) {
  for (i = 0; i < 4; i++) {
    h[i] = i + 7;
    g[i] = i + 1;
  }
  ph = &h[1];
  pg = &g[2];
  pw = ph;
  rh = *pw;
  pw = pg;
  rg = *pw;
  *pw = 33;
  pw = a;
  ra = pw[3];
  if (pw == a) eq1 = 1;
  pw = ph;
  if (pw == ph) eq2 = 1;
  if (pw != pg) ne1 = 1;
  ih = (unsigned int)ph;
  ig = (unsigned int)pg;
  hg = ig >> 8;
  ih -= (unsigned int)h;
  ig -= (unsigned int)g;
  ph = 0;
  if (!ph) nul1 = 1;
  pw = ph;
  if (pw == 0) nul2 = 1;
  s = 0;
  for (i = 0; i < 4; i++) s += h[i] + g[i];
}
/* EXPECT _rh = 8 */
/* EXPECT _rg = 3 */
/* EXPECT _g:4 = 0x04210201 */
/* EXPECT _ra = 14 */
/* EXPECT _eq1 = 1 */
/* EXPECT _eq2 = 1 */
/* EXPECT _ne1 = 1 */
/* EXPECT _nul1 = 1 */
/* EXPECT _nul2 = 1 */
/* EXPECT _s = 74 */
/* EXPECT _ih:2 = 1 */
/* EXPECT _ig:2 = 2 */
/* EXPECT _hg = 1 */
