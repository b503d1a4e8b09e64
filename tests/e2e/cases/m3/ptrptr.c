/* Pointers to pointers: the record a predicate reads is the one of the
   value the node computes.  (*pp)->val reads a constant structure through
   a RAM pointer to a code pointer; *qq reads a RAM byte through a RAM
   pointer to a RAM pointer; writes go through a pointer to a RAM pointer. */
struct pt {
  unsigned char key;
  unsigned char val;
};
const struct pt table[2] = {{3, 8}, {5, 13}};
const struct pt *cur;
const struct pt **pp;
unsigned char ram[3] = {21, 34, 55};
unsigned char *rp;
unsigned char **qq;
unsigned char v0, v1, k1, r0, r2;
void main(void) {
  cur = &table[0];
  pp = &cur;
  v0 = (*pp)->val;
  cur = &table[1];
  v1 = (*pp)->val;
  k1 = (**pp).key;
  rp = &ram[0];
  qq = &rp;
  r0 = **qq;
  *qq = &ram[2];
  r2 = *rp;
  **qq = 89;
}
/* EXPECT _v0 = 8 */
/* EXPECT _v1 = 13 */
/* EXPECT _k1 = 5 */
/* EXPECT _r0 = 21 */
/* EXPECT _r2 = 55 */
/* EXPECT _ram:3 = 0x592215 */
