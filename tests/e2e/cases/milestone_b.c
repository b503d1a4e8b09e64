/* The first program: two initialised globals added into a third. */
unsigned char a = 3, b = 4, r;
void main(void) { r = a + b; }
/* EXPECT _r:1 = 7 */
/* EXPECT _a:1 = 3 */
/* EXPECT _b:1 = 4 */
