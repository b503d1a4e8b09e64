/* Pragmas between declarations and functions: configuration words,
   a psect rename, packing, a disabled warning and the interrupt level of
   a function called from main; the program's values are unchanged. */
#pragma config FOSC=HS, WDTE=OFF
#pragma psect text=ftext
#pragma pack 1
#pragma warning disable 1090
unsigned char a = 4, r1;
unsigned int w = 1000, r2;
#pragma interrupt_level 1
unsigned char twice(unsigned char x) { return x + x; }
void main(void)
{
  r1 = twice(a);
  r2 = w - a;
}
/* expect: a=4 r1=8 w=1000 r2=996 */
