/* A const object at a fixed program-memory address: the table pointer's
   upper byte is loaded once by the start-up code. */
const unsigned char k @ 0x1000 = 5;
unsigned char r, s;
void main(void) {
  r = k;
  if (k == 5) s = 1;
}
/* EXPECT _r:1 = 5 */
/* EXPECT _s:1 = 1 */
