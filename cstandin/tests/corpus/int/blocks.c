/* Inner blocks with their own autos; an extern used before its
   definition. */
extern int later;
int out;
int main(void)
{
  int a = 1;
  {
    int b = a + later;
    {
      int c = b * 2;
      out = c;
    }
  }
  return 0;
}
int later = 20;
/* host */
/* expect: out=42 later=20 */
