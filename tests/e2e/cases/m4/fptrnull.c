/* A call through a null function pointer when the function-pointer table
   has entries: the calls through the pointer before it run, the null call
   stops the program in the table's guard at fpbase, and what follows it
   never runs. */
unsigned char calls, after;
void (*fv)(void);
void tick(void) { calls++; }
void tock(void) { calls += 10; }
void main(void) {
  fv = tick;
  fv();
  fv = tock;
  fv();
  fv = 0;
  fv();
  after = 1;
}
/* EXPECT _calls:1 = 11 */
/* EXPECT _after:1 = 0 */
/* EXPECT pc:fpbase */
