/* KERNEL qvfront=-QI_,0,interrupt */
/* An interrupt-fed ring buffer: the interrupt function puts a byte, the
   kernel takes what has arrived. */
volatile unsigned char ring[8], head, tail, rx = 0x40;
unsigned char total;
void interrupt isr(void) {
  ring[head & 7] = rx;
  head++;
}
void kernel(void) {
  while (tail != head) {
    total += ring[tail & 7];
    tail++;
  }
}
void main(void) { kernel(); }
