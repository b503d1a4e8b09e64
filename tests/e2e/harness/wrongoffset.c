/* The bytes from an offset into an object: a[1] and a[2] hold 2 and 3
   where the expectation from offset 1 says 3 and 3; a[0] is as expected. */
unsigned char a[3] = {1, 2, 3};
void main(void) { a[0] = 1; }
/* EXPECT _a:1 = 1 */
/* EXPECT _a+1:2 = 0x0303 */
