/* Constant objects in program memory read by name: const volatile
   objects, which the front end cannot fold, of one and two bytes;
   their addresses taken as before. */
const volatile unsigned char k = 42;
const volatile unsigned int kw = 0x1234;
const volatile unsigned char *p;
unsigned char r, rp;
unsigned int rw;
void main(void) {
  r = k;
  rw = kw;
  p = &k;
  rp = *p;
}
/* EXPECT _r:1 = 42 */
/* EXPECT _rw:2 = 4660 */
/* EXPECT _rp:1 = 42 */
