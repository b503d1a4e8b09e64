/* Bit-fields in conditions (a one-bit field tested, fields compared with
   constants) and compound assignments of constants to fields. */
struct F { unsigned a : 1; unsigned b : 3; unsigned c : 4; };
struct F f = {1, 5, 9};
unsigned char r1, r2, r3;
void main(void) {
  if (f.a) r1 = 1;
  if (f.b == 5) r2 = 2;
  if (f.c > 3) r3 = 3;
  f.c |= 2;
  f.b += 1;
}
/* EXPECT _r1 = 1 */
/* EXPECT _r2 = 2 */
/* EXPECT _r3 = 3 */
/* EXPECT _f = 0xBD */
