/* One-byte pointers into the string table and into RAM beside two-byte
   pointers that reach both: reads and walks through a one-byte code
   pointer, its value stored into a two-byte pointer and compared with
   one, elements at byte indexes (also negative ones) through the wide
   pointer, and word members of structures at byte indexes. */
struct pt { unsigned char tag; unsigned int val; };
struct pt pts[3];
const char *c1;          /* program memory only: one byte */
const char *any;         /* RAM and program memory: two bytes */
char ram[5];
unsigned char i, n, r0, r2, same, diff, back, t0, t2;
unsigned int wsum;
void main(void) {
  c1 = "KOR";
  r0 = *c1;
  for (n = 0; *c1; c1++) n++;
  c1 = "KOR";
  r2 = c1[2];
  for (i = 0; i < 4; i++) ram[i] = "abcd"[i];
  ram[4] = 0;
  any = ram;
  t0 = any[0];
  any = c1;
  t2 = any[2];
  if (any == c1) same = 1;
  any = ram;
  if (any != c1) diff = 1;
  any = &ram[3];
  back = any[-2];
  wsum = 0x101;
  for (i = 0; i < 3; i++) {
    pts[i].tag = i + 1;
    pts[i].val = wsum;
    wsum += 0x101;
  }
  wsum = 0;
  for (i = 0; i < 3; i++) wsum += pts[i].val;
}
/* EXPECT _r0 = 0x4B */
/* EXPECT _n = 3 */
/* EXPECT _r2 = 0x52 */
/* EXPECT _ram:5 = 0x0064636261 */
/* EXPECT _t0 = 0x61 */
/* EXPECT _t2 = 0x52 */
/* EXPECT _same = 1 */
/* EXPECT _diff = 1 */
/* EXPECT _back = 0x62 */
/* EXPECT _wsum:2 = 0x0606 */
/* EXPECT _pts:9 = 0x030303020202010101 */
