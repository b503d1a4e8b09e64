/* Calls through a function pointer, and the trampolines of a function
   whose address is taken and that runs at two levels: main and the
   high-priority interrupt function both call bump through fp, so bump
   has a copy for the interrupt level, and the code fp reaches (the main
   line's copy) starts with the test of the interrupt flag that jumps on
   to that copy, whose locals are its own (bad stays 0).  Each level
   counts in its own object; an initialised pointer and an assigned one
   reach their functions. */
/* OPTIONS qvfront: -QI_,0,interrupt -QL_,0,low_priority */
/* OPTIONS qvbind: -Pintcode=08h */
/* OPTIONS ksim: --irq-at 1000:int0 --irq-at 1500:int0 --irq-at 2000:int0 */
/* EXPECT label:i2_bump */
volatile unsigned char INTCON @ 0xFF2;
volatile unsigned char RCON @ 0xFD0;
unsigned char hits @ 0x250;
unsigned char mains, ints, other, in_int, bad;
void bump(void) {
  unsigned char t, i;
  if (in_int) {
    t = 0xC3;
    ints = ints + 1;
    return;
  }
  /* Most of the main line's time: an interrupt landing here runs the
     interrupt level's copy, whose t is its own. */
  t = 0x5A;
  for (i = 0; i < 30; i++)
    if (t != 0x5A)
      bad = 1;
  mains = mains + 1;
}
void twice(void) { other = other + 2; }
void (*fp)(void) = bump;
void (*gp)(void);
void interrupt hi(void) {
  INTCON = INTCON & 0xFD;
  in_int = 1;
  fp();
  in_int = 0;
  hits = hits + 1;
}
void main(void) {
  hits = 0;
  RCON = 0;
  gp = twice;
  gp();
  fp();
  INTCON = 0x90;
  while (hits < 3)
    fp();
  INTCON = 0;
  gp();
}
/* EXPECT _hits = 3 */
/* EXPECT _ints = 3 */
/* EXPECT _other = 4 */
/* EXPECT _in_int = 0 */
/* EXPECT _bad = 0 */
