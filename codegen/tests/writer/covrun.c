/* Coverage in the simulator: with a == 0 the else branch never runs. */
unsigned char a, r;

void main(void)
{
  if (a == 0)
    r = 0x11;
  else
    r = 0x22;
  r = r + 1;
}
