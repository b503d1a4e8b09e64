/* Floating values stored through pointers whose value is used: the copy
   loop from RAM and from a const table (through a pointer that may reach
   either memory). */
float ff[] = {1.5f, -2.0f, 0.0f};
const float fr[] = {0.25f, 0.0f};
float ft[3], fu[2];
unsigned char n1, n2;
unsigned char fcopy(float *d, const float *s)
{
  float *start = d;
  while ((*d++ = *s++) != 0)
    ;
  return (unsigned char)(d - start);
}
void main(void)
{
  n1 = fcopy(ft, ff);
  n2 = fcopy(fu, fr);
}
/* EXPECT _n1:1 = 3 */
/* EXPECT _n2:1 = 2 */
/* EXPECT _ft:9 = 0x000000C000003FC000 */
/* EXPECT _fu:6 = 0x0000003E8000 */
