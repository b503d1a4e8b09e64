/* String literals in the string table: lengths, copies into RAM and
   compares through pointers to constant strings, to RAM arrays and to
   either (a pointer that holds both kinds); a literal that is the tail of
   another is read from the longer one's bytes. */
const char *hello = "HELLO";
const char *tail = "LLO";
const char *p, *q;
char buf[8];
unsigned char i, n1, n2, n3, t0, t2, same1, same2, diff, eq;
void main(void) {
  for (p = hello, n1 = 0; *p; p++) n1++;
  for (p = "WORLD!", n2 = 0; *p; p++) n2++;
  n3 = 0;
  p = "";
  while (*p) { p++; n3++; }
  t0 = tail[0];
  t2 = tail[2];
  /* copy a constant string into RAM */
  p = hello;
  i = 0;
  for (;;) {
    buf[i] = p[i];
    if (!buf[i]) break;
    i++;
  }
  /* compare RAM against a constant string, both through one pointer kind */
  p = buf;
  q = "HELLO";
  same1 = 1;
  for (i = 0; i < 6; i++)
    if (p[i] != q[i]) same1 = 0;
  q = "HELP";
  diff = 0;
  while (*p == *q && *p) { p++; q++; diff++; }
  eq = *p - *q;
  p = tail;
  q = hello + 2;
  same2 = 1;
  while (*q) {
    if (*p != *q) same2 = 0;
    p++;
    q++;
  }
}
/* EXPECT _n1 = 5 */
/* EXPECT _n2 = 6 */
/* EXPECT _n3 = 0 */
/* EXPECT _t0 = 0x4C */
/* EXPECT _t2 = 0x4F */
/* EXPECT _buf:6 = 0x004F4C4C4548 */
/* EXPECT _same1 = 1 */
/* EXPECT _diff = 3 */
/* EXPECT _eq = 0xFC */
/* EXPECT _same2 = 1 */
