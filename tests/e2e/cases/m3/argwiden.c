/* Calls in the front end's two-argument form whose pointer parameters
   are wider than the arguments: the parameters reach RAM and program
   memory (two bytes), the arguments are one-byte code pointers read from
   an array of string pointers and a one-byte data pointer, so each
   argument is widened into its parameter. */
char buf[8] = "gamma";
const char *names[] = {"alpha", "be", "gamma"};
char *bp;
signed char v1, v2, v3, v4;
signed char first(const char *a, const char *b) { return (signed char)(*a - *b); }
signed char cmp(const char *a, const char *b) {
  while (*a && *a == *b) {
    a++;
    b++;
  }
  return (signed char)(*a - *b);
}
void main(void) {
  bp = &buf[1];
  v1 = first(names[0], names[1]);
  v2 = cmp(names[2], buf);
  v3 = cmp(names[0], names[2]);
  v4 = first(bp, names[1]) + cmp(buf, "gam");
}
/* EXPECT _v1 = 0xFF */
/* EXPECT _v2 = 0 */
/* EXPECT _v3 = 0xFA */
/* EXPECT _v4 = 0x6C */
