/* String copy, length and compare through pointers that may reach both
   program memory and RAM (the string table's reader). */
const char greet[] = "hello, kor";
char buf[12], other[12] = "hello, abc";
unsigned char len, cmp;
static unsigned char slen(const char *s) {
  unsigned char n = 0;
  while (*s++)
    n++;
  return n;
}
static void scopy(char *d, const char *s) {
  char c;
  do {
    c = *s++;
    *d++ = c;
  } while (c);
}
static unsigned char scmp(const char *a, const char *b) {
  while (*a && *a == *b) {
    a++;
    b++;
  }
  return (unsigned char)(*a - *b);
}
void kernel(void) {
  scopy(buf, greet);
  len = slen(buf) + slen(greet);
  cmp = scmp(greet, other) + scmp(buf, greet);
}
void main(void) { kernel(); }
