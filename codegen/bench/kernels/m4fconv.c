/* KERNEL chip=K14P4 */
/* Conversions between the integers and floats both ways. */
volatile long l = -123456;
volatile unsigned int u = 40000;
volatile float f = 1234.75;
long rl;
unsigned int ru;
float rf, rg;
void kernel(void) {
  rf = l;
  rg = u;
  rl = f;
  ru = f * 2;
}
void main(void) { kernel(); }
