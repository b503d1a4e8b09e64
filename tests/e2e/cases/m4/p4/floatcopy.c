/* Floats (3 bytes) copied by a counted loop through a pointer that reaches
   both RAM and a const table, and doubles (4 bytes) from a const table, in
   a program large enough (the float multiply) that its code runs past the
   first 0x80 words: the tables' psect is placed in its own class, not over
   code. */
/* OPTIONS qvgen: -MIEEE_DBL */
float ff[] = {1.5f, -2.0f};
const float fr[] = {0.25f, -3.0f};
const double dr[] = {0.25, -3.0};
float ft[2], fu[2];
double du[2];
volatile float va = 3.0f, vb = 0.5f;
float prod;
void fcopy(float *d, const float *s, unsigned char n)
{
  while (n--)
    *d++ = *s++;
}
void dcopy(double *d, const double *s, unsigned char n)
{
  while (n--)
    *d++ = *s++;
}
void main(void)
{
  fcopy(ft, ff, 2);
  fcopy(fu, fr, 2);
  dcopy(du, dr, 2);
  prod = va * vb;
}
/* EXPECT _ft:6 = 0xC000003FC000 */
/* EXPECT _fu:6 = 0xC040003E8000 */
/* EXPECT _du:8 = 0xC04000003E800000 */
/* EXPECT _prod:3 = 0x3FC000 */
