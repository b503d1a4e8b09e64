/* Short in-line delays between statements (a few cycles each, written
   without a loop): the statements around them keep their values. */
unsigned char a = 3, r1, r2;
unsigned int w = 500, r3;
void main(void)
{
  r1 = a + 1;
  _delay(2);
  r2 = r1 + a;
  _delay(7);
  _delaywdt(4);
  r3 = w + r2;
}
/* expect: a=3 r1=4 r2=7 w=500 r3=507 */
