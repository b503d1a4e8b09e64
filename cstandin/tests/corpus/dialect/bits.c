/* bit objects, placement and a pragma item. */
#pragma config FOSC=HS
bit flag;
int port @ 0x20;
int r1, r2;
void set(int x) { flag = x; }
int main(void)
{
  set(6);
  r1 = flag;
  set(3);
  r2 = flag + 1;
  port = 7;
  return 0;
}
/* expect: flag=1 port=7 r1=0 r2=2 */
