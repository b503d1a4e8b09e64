/* An old-style definition with a char parameter, called with an int. */
int twice(v)
char v;
{
  return v + v;
}
int use() { return twice(3); }
