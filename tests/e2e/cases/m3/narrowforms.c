/* One-byte pointers under the narrow widths: string pointers initialised
   with literals (one-byte code pointers, offsets in the string table; a
   literal that is another's tail), and one-byte data pointers given the
   value of a structure's pointer member, which keeps its two-byte
   width (its bank pair byte dropped). */
struct cell { unsigned char tag; unsigned char *at; };
unsigned char x = 5, y = 6;
struct cell c, d;
const char *hello = "HELLO";
const char *tail = "LLO";
const char *s;
unsigned char *q;
unsigned char n, t0, t2, got;
void main(void) {
  for (s = hello, n = 0; *s; s++) n++;
  t0 = tail[0];
  t2 = tail[2];
  c.at = &y;
  q = c.at;
  *q = 9;
  d.at = &x;
  q = d.at;
  got = *q;
}
/* EXPECT _n = 5 */
/* EXPECT _t0 = 0x4C */
/* EXPECT _t2 = 0x4F */
/* EXPECT _y = 9 */
/* EXPECT _got = 5 */
