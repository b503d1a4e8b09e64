/* Objects in named sections of data memory: the sections are linked in
 * the chip's general RAM, cleared and initialised by the start-up code. */
unsigned char w __section("mybss");
unsigned int w2 __section("mybss");
unsigned char a __section("mydata") = 5;
unsigned int a2 __section("mydata") = 1000;
unsigned char r1, r3;
unsigned int r2;
void main(void) {
  w += 3;
  r1 = w;
  r2 = a2 + a + w2;
  r3 = a + 2;
  for (;;)
    ;
}
/* EXPECT _r1:1 = 3 */
/* EXPECT _r2:2 = 1005 */
/* EXPECT _r3:1 = 7 */
