/* An initialised union shorter than its largest member: the padding of its
   initial value is data bytes in program memory, so the start-up copy
   gives the objects after it their own values. */
union { unsigned char c; unsigned int w; } u = {1};
unsigned char x = 5;
unsigned int y = 0x1234;
unsigned char r;
void main(void) { r = x; }
/* EXPECT _u:2 = 1 */
/* EXPECT _x:1 = 5 */
/* EXPECT _y:2 = 0x1234 */
/* EXPECT _r:1 = 5 */
