/* Const caching in the simulator: a const table read at a variable and at
   a constant index. */
const unsigned char tab[4] = {3, 5, 7, 11};
unsigned char i, r, s;

void main(void)
{
  for (i = 0; i < 4; i++)
    r = r + tab[i];
  s = tab[2];
}
