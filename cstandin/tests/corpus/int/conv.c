/* Integer conversions between the widths and signedness. */
signed char sc; unsigned char uc; short s; unsigned short us; int i; unsigned u;
long l; unsigned long ul; long long ll; unsigned long long ull;
int main(void)
{
  l = -70000L;
  sc = l;
  uc = l;
  s = l;
  us = l;
  i = l;
  u = l;
  ul = l;
  ll = l;
  ull = l;
  l = (unsigned char)300;
  i = (signed char)200;
  u = (signed char)-1;
  return 0;
}
/* expect: sc=-112 uc=144 s=-4464 us=61072 i=-56 u=65535 l=44 ul=4294897296 ll=-70000 ull=18446744073709481616 */
