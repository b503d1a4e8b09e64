/* Initialised globals of every scalar type in RAM and in program memory,
   addresses and strings as initial values, and aggregates whose missing
   members and elements are zeros (the cells fill RAM with 0x00 and 0xA5,
   so a zero that was not written shows); elements of an array member
   read and written through a structure pointer. */
/* OPTIONS qvgen: --ll=3 */
signed char sc = -5;
unsigned char uc = 200;
int si = -1234;
unsigned int ui = 54321;
long sl = -123456789L;
unsigned long ul = 0xDEADBEEFUL;
long long sll = -2;
unsigned long long ull = 0x0123456789ABCDEFULL;
const int ci = 0x1357;
const unsigned long cul = 0x2468ACE0UL;
const long long cll = 0x1122334455667788LL;
unsigned char arr[6] = {1, 2, 3};
struct P { unsigned char a; int b; long c; unsigned char d[3]; };
struct P part = {7, -2};
struct P full = {1, 2, 3, {4, 5, 6}};
unsigned char *pa = &arr[2];
struct P *pp = &full;
const char *str = "hi";
const char msg[] = "abc";
int *pnull = 0;
/* what the program reads back from program memory */
int rci;
unsigned long rcul;
long long rcll;
unsigned char rstr[3], rmsg, rpa, rpp, rppi, k = 2;
void main(void) {
  rci = ci;
  rcul = cul;
  rcll = cll;
  rstr[0] = str[0];
  rstr[1] = str[1];
  rstr[2] = str[2];
  rmsg = msg[2];
  rpa = *pa;
  rpp = pp->d[1];
  rppi = pp->d[k];
  pp->d[0] = 9;
  pp->d[k] = rpp + 3;
}
/* EXPECT _sc = 0xFB */
/* EXPECT _uc = 200 */
/* EXPECT _si:2 = 0xFB2E */
/* EXPECT _ui:2 = 54321 */
/* EXPECT _sl:4 = 0xF8A432EB */
/* EXPECT _ul:4 = 0xDEADBEEF */
/* EXPECT _sll:8 = 0xFFFFFFFFFFFFFFFE */
/* EXPECT _ull:8 = 0x0123456789ABCDEF */
/* EXPECT _rci:2 = 0x1357 */
/* EXPECT _rcul:4 = 0x2468ACE0 */
/* EXPECT _rcll:8 = 0x1122334455667788 */
/* EXPECT _arr:6 = 0x030201 */
/* EXPECT _part:10 = 0xFFFE07 */
/* EXPECT _full:10 = 0x08050900000003000201 */
/* EXPECT _rstr:3 = 0x006968 */
/* EXPECT _rmsg = 0x63 */
/* EXPECT _rpa = 3 */
/* EXPECT _rpp = 5 */
/* EXPECT _rppi = 6 */
/* EXPECT _pnull:1 = 0 */
