/* Function pointers in structure members reached every way the rules
   select today: a structure initialised with a function's address; a
   structure copied whole and called through the copy; elements of an
   array of structures; a data pointer member beside
   them. */
struct ops {
  unsigned char *cell;
  void (*fn)(void);
};
unsigned char calls, x, y, got;
void one(void) { calls = calls + 1; }
void ten(void) { calls = calls + 10; }
void hundred(void) { calls = calls + 100; }
struct ops init;
struct ops table[2];
struct ops copy;
unsigned char *q;
void main(void) {
  x = 5;
  init.fn = one;
  init.cell = &x;
  init.fn();
  q = init.cell;
  got = *q;
  table[0].fn = ten;
  table[1].fn = hundred;
  table[1].cell = &y;
  table[0].fn();
  table[1].fn();
  q = table[1].cell;
  *q = 9;
  copy = init;
  copy.fn();
}
/* EXPECT _calls:1 = 112 */
/* EXPECT _got:1 = 5 */
/* EXPECT _y:1 = 9 */
