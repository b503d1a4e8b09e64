/* Signed against unsigned at 16 bits: int meets unsigned int as
   unsigned; long holds every unsigned int. */
int lt1, lt2, lt3, lt4;
unsigned u = 1;
int m = -1;
long big = -1L;
int main(void)
{
  lt1 = m < u;
  lt2 = big < u;
  lt3 = (unsigned char)m < 1;
  lt4 = m < (int)u;
  return 0;
}
/* expect: lt1=0 lt2=1 lt3=0 lt4=1 u=1 m=-1 big=-1 */
