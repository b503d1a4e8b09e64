/* Many parameters of mixed widths; results of mixed types. */
long r1;
int r2;
unsigned char r3;
long many(signed char a, unsigned char b, short c, unsigned d, long e, unsigned long f)
{
  return a + b + c + (long)d + e + (long)f;
}
int pick(int which, long x, unsigned char y) { return which ? x : y; }
unsigned char narrow(long v) { return v; }
int main(void)
{
  r1 = many(-1, 255, -300, 40000u, 100000L, 7UL);
  r2 = pick(1, 70000L, 9) + pick(0, 1, 250);
  r3 = narrow(0x12345L);
  return 0;
}
/* expect: r1=139961 r2=4714 r3=69 */
