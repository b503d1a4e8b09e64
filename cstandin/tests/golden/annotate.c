/* Stores a parameter into a global, giving annotation one source statement. */
int g;
void set(int v)
{
  g = v;
}
