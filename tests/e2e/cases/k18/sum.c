/* The first C program on an 18-series chip: initialised byte globals
   copied by the start-up code, a byte sum, a cleared result. */
unsigned char a = 3, b = 4, r;
void main(void) { r = a + b; }
/* EXPECT _r:1 = 7 */
/* EXPECT _a:1 = 3 */
/* EXPECT _b:1 = 4 */
