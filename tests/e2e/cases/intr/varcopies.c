/* A variadic function called by main and by the interrupt function: the
   interrupt level gets its copy (i1_sum), and the copy's parameter area
   holds every byte the interrupt function passes, though only the
   function records the calls' bytes.  The extra bytes of the interrupt's
   call (more than main's) land in the copy's area and nowhere else. */
/* OPTIONS qvfront: -QI_,0,interrupt */
/* OPTIONS ksim: --irq-at 500 */
typedef __builtin_va_list va_list;
volatile unsigned char INTCON @ 0x0B;
int mres, ires, guard = 0x5AA5;
unsigned char ticks, k;
int sum(unsigned char n, ...)
{
  va_list ap;
  int s = 0;
  __builtin_va_start(ap, n);
  while (n--)
    s += __builtin_va_arg(ap, int);
  __builtin_va_end(ap);
  return s;
}
int after(int a, int b)
{
  return a - b;
}
void interrupt isr(void)
{
  INTCON = INTCON & 0xFB;
  ticks = ticks + 1;
  ires = sum(5, 1000, 200, 30, 4, after(ticks, 1));
}
void main(void)
{
  INTCON = 0xA0;
  for (k = 0; k < 20; k++)
    mres = sum(1, after(300, 66));
  INTCON = 0;
}
/* EXPECT _mres:2 = 234 */
/* EXPECT _ires:2 = 1234 */
/* EXPECT _guard:2 = 0x5AA5 */
/* EXPECT _ticks:1 = 1 */
/* EXPECT label:i1_sum */
