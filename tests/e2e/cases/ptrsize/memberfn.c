/* A function pointer kept in a structure member, called through the
   member; members of one structure assigned separately. */
struct ops {
  unsigned char n;
  void (*fn)(void);
  unsigned char m;
};
struct ops o;
unsigned char calls, a, b;
void count(void) { calls = calls + 1; }
void count5(void) { calls = calls + 5; }
void main(void) {
  o.fn = count;
  o.n = 3;
  o.m = 4;
  o.fn();
  o.fn = count5;
  o.fn();
  a = o.n;
  b = o.m;
}
/* EXPECT _calls:1 = 6 */
/* EXPECT _a:1 = 3 */
/* EXPECT _b:1 = 4 */
