/* Constant tables in program memory read through the string table: bytes
   and words at constant and variable indexes, through a pointer to const,
   and initial values of RAM and program-memory pointers. */
const unsigned char bytes[6] = {5, 6, 7, 8, 200, 255};
const unsigned int words[3] = {0x1234, 0x5678, 0x9ABC};
unsigned char ram[3] = {1, 2, 3};
unsigned char *rp = &ram[2];
const unsigned char *cp = &bytes[3];
const unsigned char *mp;
unsigned char i, b0, b1, b2, b3, b4, m0, m1, r0, sum;
unsigned int w0, w1;
void main(void) {
  b0 = bytes[0];
  b1 = bytes[5];
  for (i = 0; i < 6; i++)
    sum += bytes[i];
  i = 4;
  b2 = bytes[i];
  b3 = *cp;
  cp++;
  b4 = *cp;
  w0 = words[1];
  w1 = words[2];
  r0 = *rp;
  mp = ram;
  m0 = *mp;
  mp = bytes;
  m1 = *mp;
}
/* EXPECT _b0 = 5 */
/* EXPECT _b1 = 255 */
/* EXPECT _sum = 225 */
/* EXPECT _b2 = 200 */
/* EXPECT _b3 = 8 */
/* EXPECT _b4 = 200 */
/* EXPECT _w0:2 = 0x5678 */
/* EXPECT _w1:2 = 0x9ABC */
/* EXPECT _r0 = 3 */
/* EXPECT _m0 = 1 */
/* EXPECT _m1 = 5 */
