/* Order compares written with > and <=, and with the constant first, at
   the edges of each class: each test sets one bit when it holds. */
unsigned char a = 7, m = 255;
signed char c = -1, d = 127;
int x = 200, y = 32767;
unsigned int u = 65535, v = 0;
unsigned char r1, r2, r3, r4;
void main(void) {
  if (a > 5) r1 |= 1;
  if (a > 7) r1 |= 2;
  if (a <= 7) r1 |= 4;
  if (5 < a) r1 |= 8;
  if (m > 254) r1 |= 16;
  if (m <= 255) r1 |= 32;
  if (a <= 6) r1 |= 64;
  if (c > -2) r2 |= 1;
  if (c > -1) r2 |= 2;
  if (c <= -1) r2 |= 4;
  if (d > 126) r2 |= 8;
  if (d <= 127) r2 |= 16;
  if (c <= -128) r2 |= 32;
  if (x <= 300) r3 |= 1;
  if (x > 200) r3 |= 2;
  if (y > 32766) r3 |= 4;
  if (y <= 32767) r3 |= 8;
  if (x > -1) r3 |= 16;
  if (u > 65534u) r4 |= 1;
  if (u <= 65535u) r4 |= 2;
  if (v <= 0) r4 |= 4;
  if (v > 0) r4 |= 8;
}
/* EXPECT _r1:1 = 61 */
/* EXPECT _r2:1 = 29 */
/* EXPECT _r3:1 = 29 */
/* EXPECT _r4:1 = 7 */
