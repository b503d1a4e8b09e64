/* Returns 8 on the first call, because count keeps its value. */
int next(void)
{
  static unsigned char count = 7;
  return ++count;
}
